// The setting's instance preparation: the packfiles its instances (or their families) name are
// loaded once each, the last one's load resumes the preparation, which prepares the completed
// instances, unloads the packfiles and calls back; and instance data copied from entities and
// templates.
#include "game/app/render/QXEntityInstancePreparer.h"
#include "core/math/IZKCallback.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "game/animal/IQXFamilyDataSource.h"
#include "game/animal/QXEntityInstanceDataCopier.h"
#include "game/animal/QXEntityInstanceGraphicsCache.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/IQXEntityInstanceDataLoadCompleter.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "render/device/RALDeviceWii.h"
#include "render/scene/ZKGBoundingVolumesLoader.h"
#include "support/NullResourceManager.h"
#include "support/RecordingReportWriter.h"
#include "support/NoMeshModifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Bundle requests and releases as "add Name", "wait Name" and "remove Name".
class PreparerBundleLog : public ZKUListener
{
public:
    explicit PreparerBundleLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int type : {ZKAMsg::AddResourceBundle, ZKAMsg::RemoveResourceBundle,
                                  ZKAMsg::BlockUntilResourceBundleLoaded})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    // Must name the same types as the constructor, and the bus must outlive the log, because it is
    // used here.
    ~PreparerBundleLog() override
    {
        for (unsigned int type : {ZKAMsg::AddResourceBundle, ZKAMsg::RemoveResourceBundle,
                                  ZKAMsg::BlockUntilResourceBundleLoaded})
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Only three types are subscribed, so whatever is neither an add nor a remove is a wait.
        std::string verb = message.getTypeId() == ZKAMsg::AddResourceBundle      ? "add "
                           : message.getTypeId() == ZKAMsg::RemoveResourceBundle ? "remove "
                                                                                 : "wait ";
        ZKUnicodeString name;
        // The name can come in two forms, as the message's own string value or under the resource
        // name key of a property map. With neither, the name stays empty and the bare verb is
        // logged.
        if (auto const* bundle = dynamic_cast<ZKUnicodeStringTokenMessage const*>(&message))
        {
            name = bundle->getValue().getStr();
        }
        else if (auto const* map = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            name = map->getVal()->getUnicodeString(kResourceNameToken);
        }
        // Narrows each wide character to a char, which keeps plain ASCII names such as "Own.pkg"
        // intact.
        calls.push_back(verb + std::string(name.c_str(), name.c_str() + name.length()));
    }
    std::vector<std::string> calls;
};

// Looks families up by name and returns null for one it does not hold, which is how the "Unknown"
// family in the tests comes to have no packfiles.
class PreparerFamilies : public IQXFamilyDataSource
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getFamilyData(ZKStringToken const& family) const override
    {
        auto const found = families.find(family.getStr().c_str());
        return found != families.end() ? found->second : nullptr;
    }
    std::map<std::string, ZKURefCountedPtr<IZKPropertyMap>> families;
};

// Plays both roles that prepareEntities takes, the completer asked for the instances once the
// packfiles are in and the callback told at the end, which is why tests pass the same object
// twice. Separate counters show which of the two was reached.
class PreparerCaller : public IZKCallback, public IQXEntityInstanceDataLoadCompleter
{
public:
    void handleCallback() override { ++callbacks; }
    ZKURefCountedPtr<IZKPropertyVector> completeInstanceDataLoad() override
    {
        ++completions;
        return completed;
    }
    int callbacks = 0;
    int completions = 0;
    // Null unless a test fills it; handed out as it is when the completer is asked.
    ZKURefCountedPtr<IZKPropertyVector> completed;
};

class QXEntityInstancePreparerTest : public MessageTest
{
protected:
    QXEntityInstancePreparerTest()
    {
        // The handler's message manager is static state, so the destructor sets it back to null
        // before mBus is destroyed; otherwise it would point at a dead bus in later tests.
        IZKUMessageHandler::setMessageManager(&mBus);
        mFamilies.families["Tapir"] = withPackfiles(newMap(), {u"Family.pkg", u"Shared.pkg"});
    }
    ~QXEntityInstancePreparerTest() override { IZKUMessageHandler::setMessageManager(nullptr); }

    // The names under "PreloadingPackfileList", as wide text.
    ZKURefCountedPtr<IZKPropertyMap> withPackfiles(ZKURefCountedPtr<IZKPropertyMap> map,
                                                   std::initializer_list<char16_t const*> names)
    {
        // The list is put into the map passed in and that same map is returned, so calls can be
        // nested, as in withPackfiles(ofFamily("Tapir"), ...).
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char16_t const* name : names)
        {
            // The type tag and the value are given separately, so the two have to agree.
            list->addProperty(kPropertyType_unicodestring,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                     ZKUnicodeString(name)));
        }
        map->setProperty(kPreloadingPackfileListToken, list, kAllocBucketGeneral);
        return map;
    }
    // Carries no packfile list of its own, so any packfiles must come from the family's data.
    ZKURefCountedPtr<IZKPropertyMap> ofFamily(char const* family)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kAnimalFamilyToken, ZKStringToken(family), kAllocBucketGeneral);
        return map;
    }
    // Keeps the order of the maps, on which the expected order of the bundle requests depends.
    static ZKURefCountedPtr<IZKPropertyVector>
    listOf(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> maps)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& map : maps)
        {
            list->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        }
        return list;
    }
    // Stands for the end of the last load. Nothing else in the fixture sends this message, so a
    // test decides how long the preparation waits.
    void loaded()
    {
        mBus.dispatchMessage(ZKUnicodeStringTokenMessage(QXMessageTypes::EntityInstancePreparerLoad));
    }

    // The message types get their ids before the log subscribes to them.
    struct GameMessageTypes
    {
        GameMessageTypes()
        {
            QXMessageRegistrationManager().registerAllMessageTypes(
                *ZKUMessageTypeManager::getMessageTypeManager(), *ZKUMessageFactory::getMessageFactory());
        }
    } mTypes;
    ZKUMessageManager mBus;
    PreparerBundleLog mLog{mBus};
    NullResourceManager mResources;
    RALDeviceWii mDevice{nullptr};
    QXEntityInstanceGraphicsCache mCache;
    ZKGBoundingVolumesLoader mBounds{mErrors};
    NoMeshModifiers mModifiers;
    PreparerFamilies mFamilies;
    RecordingReportWriter mReport;
    // Declared after everything it is given, so it is destroyed before the bus, cache and families
    // it refers to.
    QXEntityInstancePreparer mPreparer{mBus,       mResources, mDevice, mCache, mBounds,
                                       mModifiers, mFamilies,  mErrors, mReport};
    PreparerCaller mCaller;
};

TEST_F(QXEntityInstancePreparerTest, EachPackfileLoadsOnceAndTheLastOnesLoadResumesThePreparation)
{
    // An instance's own list wins over its family's; two animals of a family add its list once;
    // names that would leave the packfiles folder are refused.
    mCaller.completed = listOf({ofFamily("Tapir"), ofFamily("Tapir")});
    // Traced by item: the first adds Own.pkg and has its escaping name refused; the second adds
    // Family.pkg and Shared.pkg; the third repeats that family; the fourth and fifth yield
    // nothing; the last has sub/Deep.pkg refused and Own.pkg already requested. Three packfiles
    // remain, and only the last of them is waited for.
    mPreparer.prepareEntities(mCaller,
                              listOf({withPackfiles(ofFamily("Tapir"), {u"Own.pkg", u"../../Escape.pkg"}),
                                      ofFamily("Tapir"), ofFamily("Tapir"), ofFamily("Unknown"), newMap(),
                                      withPackfiles(newMap(), {u"sub/Deep.pkg", u"Own.pkg"})}),
                              mCaller);
    EXPECT_EQ(mLog.calls, (std::vector<std::string>{"add Own.pkg", "add Family.pkg", "add Shared.pkg",
                                                    "wait Shared.pkg"}));
    // One report for each refused name. A plain subfolder is refused like a climb out of the
    // folder, while the unknown family is not reported.
    EXPECT_EQ(mErrors.reports.size(), 2u);
    EXPECT_EQ(mCaller.callbacks, 0);
    EXPECT_TRUE(mPreparer.isPreparing());

    // A second preparation while one waits is refused.
    PreparerCaller other;
    // The refusal adds the third report, and this caller is not called back later either, when the
    // first preparation ends.
    mPreparer.prepareEntities(other, listOf({withPackfiles(newMap(), {u"Other.pkg"})}), other);
    EXPECT_EQ(other.callbacks, 0);
    EXPECT_EQ(mErrors.reports.size(), 3u);

    // Emptied so that the next comparison sees only the releases, which are expected in the order
    // of the requests.
    mLog.calls.clear();
    loaded();
    EXPECT_EQ(mCaller.completions, 1);
    EXPECT_EQ(mCaller.callbacks, 1);
    EXPECT_EQ(mLog.calls,
              (std::vector<std::string>{"remove Own.pkg", "remove Family.pkg", "remove Shared.pkg"}));
    // The 2 animals are those the completer returned, not the six instances first passed in.
    EXPECT_EQ(mReport.lines,
              (std::vector<std::string>{"Instances prepared: 2 animals, 3 packfiles, textures 0, models 0"}));
    EXPECT_FALSE(mPreparer.isPreparing());

    // The message when nothing waits for it changes nothing and calls nobody back.
    loaded();
    EXPECT_EQ(mCaller.completions, 1);
    EXPECT_EQ(mCaller.callbacks, 1);
    EXPECT_EQ(other.callbacks, 0);
}

TEST_F(QXEntityInstancePreparerTest, WithoutPackfilesItCallsBackAtOnceAndAResetAbandonsAWait)
{
    // Neither an unknown family nor an empty map names a packfile, and the null list below counts
    // as empty. Each call reaches the callback without asking the completer, so a callback alone
    // does not mean that instances were completed.
    mPreparer.prepareEntities(mCaller, listOf({ofFamily("Unknown"), newMap()}), mCaller);
    mPreparer.prepareEntities(mCaller, nullptr, mCaller);
    EXPECT_EQ(mCaller.callbacks, 2);
    EXPECT_EQ(mCaller.completions, 0);
    EXPECT_TRUE(mLog.calls.empty());

    // The family's packfiles make this call wait, so the callback count stays at 2 and there is
    // something for the reset to abandon.
    mPreparer.prepareEntities(mCaller, listOf({ofFamily("Tapir")}), mCaller);
    mCache.getTexture(3, true);
    mPreparer.reset();
    EXPECT_EQ(mCache.getTexture(3, false), nullptr);
    // The load message can still arrive after a reset; it must then neither complete nor call
    // back.
    loaded();
    EXPECT_EQ(mCaller.callbacks, 2);
    EXPECT_EQ(mCaller.completions, 0);
    EXPECT_TRUE(mErrors.reports.empty());
}

ZKPropertyKey preparerKey(char const* text)
{
    return ZKPropertyKey(ZKStringToken(text));
}

class DescriptionNames : public NullResourceManager
{
public:
    // Gives the same name whatever the entity, so every copy made by copy() holds one property
    // beyond the listed ones.
    ZKUResourceName getDescriptionName(IZKPropertyMap const&) const override
    {
        return ZKUResourceName(u"Objects/Exhibit/Animal.dsc");
    }
};

TEST_F(QXEntityInstancePreparerTest, CopiesHoldTheListedPropertiesDeepAndNothingElse)
{
    DescriptionNames resources;
    ZKPropertyKeyToTypeMap keyTypes;
    // Only "Look" is registered with a type; "Size" is expected in the copy without one.
    keyTypes.emplace(preparerKey("Look"), kPropertyType_propertymap);
    QXEntityInstanceDataCopier copier(resources, keyTypes);
    // Builds a list of property names as string tokens, the form used for both the save list and
    // the template list.
    auto const keys = [&](std::initializer_list<char const*> names)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char const* name : names)
        {
            list->addProperty(kPropertyType_stringtoken,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                     ZKStringToken(name)));
        }
        return list;
    };
    ZKURefCountedPtr<IZKPropertyMap> const nested = newMap();
    nested->setProperty(preparerKey("Inner"), 1, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const entity = newMap();
    entity->setProperty(preparerKey("Size"), 2.0f, kAllocBucketGeneral);
    entity->setProperty(preparerKey("Look"), nested, kAllocBucketGeneral);
    // Never listed, so it must not turn up in any copy.
    entity->setProperty(preparerKey("Temporary"), 3, kAllocBucketGeneral);

    ZKURefCountedPtr<IZKPropertyMap> const bare = copier.copy(*entity);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->size(), 1u) << "without a list only the description's name";
    EXPECT_EQ(bare->getUnicodeString(kDescriptionNameToken), ZKUnicodeString(u"Objects/Exhibit/Animal.dsc"));

    entity->setProperty(kSaveToInstanceDataToken, keys({"Size", "Look", "Missing"}), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const saved = copier.copy(*entity);
    // Three are "Size", "Look" and the description's name. "Missing" is skipped because the entity
    // lacks it, and the save list itself is not copied.
    EXPECT_EQ(saved->size(), 3u);
    EXPECT_EQ(saved->getFloat(preparerKey("Size")), 2.0f);
    // Asserted first, because a missing map would also differ from nested and let the next check
    // pass for the wrong reason.
    ASSERT_TRUE(saved->getPropertyMap(preparerKey("Look"), nullptr));
    EXPECT_NE(saved->getPropertyMap(preparerKey("Look")), nested) << "a deep copy";

    // From a template: only what it lists, over what the destination already has.
    entity->setProperty(kCopyFromTemplateDataToken, keys({"Size"}), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const destination = newMap();
    destination->setProperty(preparerKey("Size"), 1.0f, kAllocBucketGeneral);
    destination->setProperty(preparerKey("Own"), 4, kAllocBucketGeneral);
    // The entity now carries both lists, but only the template one counts here: "Look" stays out
    // although the save list names it, and no description name is added. "Size" goes from 1.0 to
    // 2.0 and "Own" keeps its 4, so the destination still holds two properties.
    copier.copyFromTemplate(*entity, *destination);
    EXPECT_EQ(destination->size(), 2u);
    EXPECT_EQ(destination->getFloat(preparerKey("Size")), 2.0f);
    EXPECT_EQ(destination->getInt(preparerKey("Own")), 4);
}
} // namespace
