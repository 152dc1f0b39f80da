// The zoo map's launch: which family the hubs show after a setting is set up from the map.
#include "game/gui/screens/QXGUIZooMapLaunchScreenListener.h"

#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/animal/AnimalTestSupport.h"
#include "game/animal/IQXAnimalInstanceGenerator.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/NullInstanceDataManager.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/ZKSoundMgrNull.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace
{
// The instance data a test gives, by instance name.
class ZooMapInstances : public NullInstanceDataManager
{
public:
    // Gives null for an unknown name, which is how the "Nowhere" cases leave the listener with
    // only the setting named in the message. It searches with find, since indexing would insert an
    // entry and is not possible in a const method.
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const& id) const override
    {
        auto const found = data.find(id.getToken().getStr().c_str());
        return found != data.end() ? found->second.get() : nullptr;
    }
    std::map<std::string, ZKURefCountedPtr<IZKPropertyMap>> data;
};

// The viewing pen is only pointed at a family here: it makes no animal and sees no setting.
class ZooMapPenServices : public IQXAnimalInstanceGenerator, public IZKSettingManager
{
public:
    // Nothing in these tests needs an animal, so the generator's methods have nothing to give.
    ZKURefCountedPtr<IZKPropertyMap> createInstanceDataForNewAnimal(ZKStringToken const&) override { return nullptr; }
    ZKURefCountedPtr<IZKPropertyMap> addAppearanceData(ZKStringToken const&, IZKPropertyMap&) override
    {
        return nullptr;
    }
    // Has to agree with hasSetting() below: no setting in the one, false in the other.
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
};

// A setup message names an instance and may name a setting; the listener turns them into a
// setting's data, takes the first family listed there and hands it to the game data and to the
// viewing pen. The fixture supplies small settings that differ only in their family lists. Both
// receivers start with the family "Before", so a request that should change nothing can be told
// from one that sets a family.
class QXGUIZooMapLaunchScreenListenerTest : public AnimalDataTest
{
protected:
    QXGUIZooMapLaunchScreenListenerTest()
    {
        // The type manager and factory are shared by the whole process; the destructor shuts them
        // down again, after taking the fixture's bus out of its global place.
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
        IZKUMessageHandler::setMessageManager(&mBus);
        // The only instance with data of its own. The other settings are reached only through the
        // message.
        mInstances.data["MeadowExhibit"] =
            with(newMap(), kSettingToken, ZKUnicodeStringToken(u"Settings/Meadow.pmp"));
        // Two families, so that the test can tell the first from the last.
        add(u"Settings/Meadow.pmp", with(newMap(), kFamiliesForExhibitToken, families({"Hoofed", "Tapirs"})));
        add(u"Settings/Pond.pmp", with(newMap(), kFamiliesForExhibitToken, families({"Otters"})));
        // A list with no entries, unlike the setting below, which has no list at all; the listener
        // has to cope with both.
        add(u"Settings/Empty.pmp", with(newMap(), kFamiliesForExhibitToken, families({})));
        add(u"Settings/Bare.pmp", newMap());
        mGameData.setCurrentFamily(ZKStringToken("Before"));
        mPen.setCurrentFamily(ZKStringToken("Before"));
    }
    ~QXGUIZooMapLaunchScreenListenerTest() override
    {
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }
    // Each name becomes a string token in the given order, which matters because the first one is
    // chosen. No names give an empty vector, not null.
    static ZKURefCountedPtr<IZKPropertyVector> families(std::initializer_list<char const*> names)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (char const* name : names)
            out->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                            kAllocBucketGeneral, ZKStringToken(name)));
        return out;
    }
    // A helper the tests call themselves, not GoogleTest's SetUp hook, whose name starts with a
    // capital. A null setting leaves the key out of the message altogether.
    void setUp(char const* instance, char16_t const* setting)
    {
        ZKURefCountedPtr<IZKPropertyMap> const request = with(newMap(), kInstanceNameToken, ZKStringToken(instance));
        if (setting != nullptr)
            with(request, kSettingToken, ZKUnicodeStringToken(setting));
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::SetupGUIForSetting, request));
    }

    QXMessageRegistrationManager mRegistries;
    ZooMapInstances mInstances;
    ZooMapPenServices mPenServices;
    ScreenTestEconomy mEconomy;
    ZKSoundMgrNull mSound{mGUIDs};
    // mPenServices is passed twice because it plays two parts, the animal generator and the
    // setting manager.
    QXGUI3DAnimalViewUIPreparer mPen{mBus, mPenServices, mInstances, mPenServices, mSound, mEconomy};
};
} // namespace

TEST_F(QXGUIZooMapLaunchScreenListenerTest, TheSettingsFirstFamilyBecomesTheCurrentFamily)
{
    // In the first row the two sources disagree: the instance leads to "Hoofed", the message to
    // "Otters", and the instance wins. The last four rows must leave "Before" in place.
    struct Case
    {
        char const* name;
        char const* instance;
        char16_t const* setting;
        char const* family;
    } const cases[] = {
        {"the instance's setting wins", "MeadowExhibit", u"Settings/Pond.pmp", "Hoofed"},
        {"the message's setting for an unknown instance", "Nowhere", u"Settings/Pond.pmp", "Otters"},
        {"no families", "Nowhere", u"Settings/Empty.pmp", "Before"},
        {"no family list", "Nowhere", u"Settings/Bare.pmp", "Before"},
        {"a setting that does not load", "Nowhere", u"Settings/Missing.pmp", "Before"},
        {"no setting at all", "Nowhere", nullptr, "Before"},
    };
    for (Case const& c : cases)
    {
        // Set again for each case, or a family left by an earlier row would hide a failure in the
        // rows that expect no change.
        mGameData.setCurrentFamily(ZKStringToken("Before"));
        mPen.setCurrentFamily(ZKStringToken("Before"));
        // Lives for one case, so that only one listener answers each message.
        QXGUIZooMapLaunchScreenListener const listener(mBus, mInstances, mResources, mGameData, &mPen);
        setUp(c.instance, c.setting);
        EXPECT_STREQ(mGameData.getCurrentFamily().getStr().c_str(), c.family) << c.name;
        // The pen has to show the same family as the game data, in the unchanged cases as well.
        EXPECT_STREQ(mPen.getCurrentFamily().getStr().c_str(), c.family) << c.name;
    }
    // The viewing pen is optional. The last case left "Before" as the current family, so "Otters"
    // can only come from this listener.
    QXGUIZooMapLaunchScreenListener const withoutPen(mBus, mInstances, mResources, mGameData, nullptr);
    setUp("Nowhere", u"Settings/Pond.pmp");
    EXPECT_STREQ(mGameData.getCurrentFamily().getStr().c_str(), "Otters") << "without a viewing pen";
}
