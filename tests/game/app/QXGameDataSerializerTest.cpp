/*
 * Checks how the serializer creates its initial save files and how it asks for error dialogs. A
 * test subclass stands in for the console storage: it records the buffers handed to it and can be
 * told to refuse one file by name. Dialog requests travel over the fixture's message bus to a
 * listener that keeps their property maps, so the tests read what was sent and not the
 * serializer's own state. Files have to be registered before the initial files are created, since
 * that call walks the registered list.
 */
#include "game/app/QXGameDataSerializer.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXErrorMessageManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "resource/IZKASaveGameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The texts here are ASCII.
std::string narrow(ZKUnicodeString const& text)
{
    // A null text gives an empty string, and otherwise the copy stops at the first zero unit. Each
    // unit is cut down to one char, which loses nothing for ASCII.
    std::string out;
    for (char16_t const* unit = text.c_str(); unit != nullptr && *unit != 0; ++unit)
    {
        out.push_back(static_cast<char>(*unit));
    }
    return out;
}

// A console serializer whose storage takes every file but the one named to fail, and whose buttons
// are labelled by their configuration's number.
class StorageSerializer : public QXGameDataSerializer
{
public:
    // What one saveData call was given, copied out at once so that the checks don't depend on the
    // buffer living on after the call.
    struct Written
    {
        std::string name;
        unsigned int size;
        std::string magic;
        bool hasData;
    };

    using QXGameDataSerializer::QXGameDataSerializer;

    unsigned int getNumberOfSaveSlots() const override { return 3; }
    bool prepareSaveData() override { return true; }
    void registerSaveFile(ZKUnicodeString const& name, unsigned long size) override
    {
        addSaveFile(name, static_cast<unsigned int>(size));
    }
    bool saveData(ZKUnicodeString const& name, IZKASaveGameData& data) override
    {
        char const* bytes = reinterpret_cast<char const*>(data.getDataBuffer());
        // Four bytes are read from the buffer whatever its size, so each registered file must be
        // at least that long. The record is made before the result is decided, so a refused file
        // is listed too.
        written.push_back({narrow(name), data.getDataBufferSize(), std::string(bytes, 4), data.hasData()});
        return narrow(name) != failing;
    }
    bool loadData(ZKUnicodeString const&, IZKASaveGameData&) override { return false; }
    void applyButtonConfig(eErrorButtonConfig config, ZKURefCountedPtr<IZKPropertyVector> labels) override
    {
        // The configuration's value is used as a count of labels: kButtonsNone adds none,
        // kButtonOk adds "Button0", and kButtonsRetryCancel adds "Button0" and "Button1". The
        // tests can therefore tell from the labels which configuration reached this method.
        for (int i = 0; i < static_cast<int>(config); ++i)
        {
            labels->addProperty(
                kPropertyType_stringtoken,
                ZKPropertyValueFactory::private_create_calledFromMacro(
                    kAllocBucketGeneral, ZKStringToken(("Button" + std::to_string(i)).c_str())));
        }
    }
    void processMessage(ZKUMessage const&) override {}

    std::vector<Written> written;
    std::string failing;
};

// Keeps the maps of the error-dialog requests it hears.
class DialogRequests : public ZKUListener
{
public:
    explicit DialogRequests(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::ErrorMessageActivate, this);
        bus.subscribeToMessage(QXMessageTypes::ErrorMessageUpdateContents, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        types.push_back(message.getTypeId());
        // The cast is unchecked and holds because the listener subscribes only to the two dialog
        // messages, which carry maps. Keeping the counted pointer lets the map outlive the
        // message.
        maps.push_back(static_cast<ZKPropertyMapMessage const&>(message).getVal());
    }

    // Entry i here belongs to entry i of maps, as both grow together in processMessage.
    std::vector<unsigned int> types;
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> maps;
};

class QXGameDataSerializerTest : public GameAppBusTest
{
protected:
    static std::vector<std::string> labels(IZKPropertyMap const& request)
    {
        std::vector<std::string> out;
        // The list is dereferenced without a null check, so a request must carry one even when it
        // has no buttons; an empty list then gives an empty result.
        ZKURefCountedPtr<IZKPropertyVector> const list =
            request.getPropertyVector(kGUIActionToForceParametersToken);
        for (PropertyTypeValuePair const& entry : *list)
        {
            out.emplace_back(entry.value->get<ZKStringToken>().getStr().c_str());
        }
        return out;
    }

    StorageSerializer mSerializer{mBus};
    DialogRequests mRequests{mBus};
};

TEST_F(QXGameDataSerializerTest, InitialFilesAreFreshBuffersWrittenInOrderUntilTheFirstFailure)
{
    EXPECT_TRUE(mSerializer.createInitialFiles()) << "nothing registered";
    EXPECT_TRUE(mSerializer.written.empty());

    mSerializer.registerSaveFile(u"ZooIndex", 0x4000);
    mSerializer.registerSaveFile(u"Locale", 1024);
    mSerializer.registerSaveFile(u"ZooInfo0", 0xFC000);
    EXPECT_TRUE(mSerializer.createInitialFiles());
    ASSERT_EQ(mSerializer.written.size(), 3u);
    std::vector<std::string> names;
    for (StorageSerializer::Written const& file : mSerializer.written)
    {
        names.push_back(file.name);
        EXPECT_EQ(file.magic, "10KZ") << file.name;
        EXPECT_FALSE(file.hasData) << file.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ZooIndex", "Locale", "ZooInfo0"}));
    EXPECT_EQ(mSerializer.written[1].size, 1024u);
    EXPECT_EQ(mSerializer.written[2].size, 0xFC000u);

    // Only the records are cleared. The three registrations stay, so the second walk covers the
    // same files: "ZooIndex" is written, "Locale" is refused, and "ZooInfo0" is not reached, which
    // leaves two records.
    mSerializer.written.clear();
    mSerializer.failing = "Locale";
    EXPECT_FALSE(mSerializer.createInitialFiles());
    EXPECT_EQ(mSerializer.written.size(), 2u) << "the walk ends at the failing file";
}

TEST_F(QXGameDataSerializerTest, ErrorDialogsCarryTheTextButtonsAndTheSerializersId)
{
    // The two flags are given opposite values in the two calls, false and true here, true and
    // false next. A swap of kBoolValueToken and kShowSavingIconToken would show up in the checks
    // below.
    mSerializer.sendGenericErrorMessage(u"PLWII_CREATINGDATA", QXGameDataSerializer::kButtonsNone, false,
                                        true);
    mSerializer.sendGenericErrorMessage(u"PLWII_SAVEDISABLE", QXGameDataSerializer::kButtonOk, true, false);
    mSerializer.updateErrorMessage(u"PLWII_OUTOFSPACE", QXGameDataSerializer::kButtonsRetryCancel);
    ASSERT_EQ(mRequests.types, (std::vector<unsigned int>{QXMessageTypes::ErrorMessageActivate,
                                                          QXMessageTypes::ErrorMessageActivate,
                                                          QXMessageTypes::ErrorMessageUpdateContents}));

    IZKPropertyMap const& creating = *mRequests.maps[0];
    EXPECT_EQ(creating.getInt(kIntValueToken), 1);
    EXPECT_FALSE(creating.getBool(kBoolValueToken));
    EXPECT_TRUE(creating.getBool(kShowSavingIconToken));
    EXPECT_EQ(narrow(creating.getUnicodeString(kErrorTextToken)), "PLWII_CREATINGDATA");
    EXPECT_EQ(creating.getUnsignedInt(kSlotIndexToken), QXErrorMessageManager::generateID(&mSerializer));
    EXPECT_TRUE(labels(creating).empty());

    IZKPropertyMap const& disabled = *mRequests.maps[1];
    EXPECT_TRUE(disabled.getBool(kBoolValueToken));
    EXPECT_FALSE(disabled.getBool(kShowSavingIconToken));
    EXPECT_EQ(labels(disabled), (std::vector<std::string>{"Button0"}));

    IZKPropertyMap const& update = *mRequests.maps[2];
    EXPECT_EQ(update.getInt(kIntValueToken), 1);
    EXPECT_EQ(narrow(update.getUnicodeString(kErrorTextToken)), "PLWII_OUTOFSPACE");
    EXPECT_EQ(labels(update), (std::vector<std::string>{"Button0", "Button1"}));
    EXPECT_FALSE(update[kSlotIndexToken].isNotEqual(ZKPropertyValue::getNullProperty()))
        << "an update keeps the dialog's id";
}
} // namespace
