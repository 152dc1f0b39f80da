/*
 * Lets a test fill and empty building points through the real build services while the world,
 * clock and codec around them are fakes. A test first describes items, which go into the cache,
 * then makes building points as entities in the world. Messages sent on the shared bus make the
 * services look up descriptions, ask the entity manager for items and run the items' operators,
 * which write to one log in the order they run. Time passes when the test steps the fake clock.
 * The fixture's members refer to one another, so their declaration order decides both construction
 * and teardown.
 */
#pragma once
// Build mode over the game's own services: the slot matcher and choosers, the attachment manager,
// the instance data manager, the view renderer and the delay timer, in a setting whose entity
// manager makes items from the cached descriptions their "DescriptionName" names.
#include "ai/JVRMessageTypeRegistry.h"
#include "ai/JVRMsg.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "entity/EntityTestSupport.h"
#include "entity/IZKEntityOperator.h"
#include "entity/SettingFakes.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKViewRenderer.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/IZKControllerManager.h"
#include "game/entity/QXEntityAttachmentComponent.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/SlotTestCache.h"
#include "game/entity/build/QXBuildItemSpawner.h"
#include "game/setting/QXInstanceDataManager.h"
#include "logic/ZKADelayTimer.h"
#include "logic/ZKADelayTimerMessageHandler.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "resource/eMotionType.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

// Logs "<what> <entity name>" when run.
class BuildLogOperator final : public IZKEntityOperator
{
public:
    // The log is kept by reference and the operator lives in shared effects maps, so the log has
    // to outlive the last run of the operator.
    BuildLogOperator(std::string what, std::vector<std::string>& log) : mWhat(std::move(what)), mLog(log) {}
    bool operateOnEnt(IZKEntity& entity) override
    {
        // For the event "OnSpawn" on an entity named "Pot" this adds "OnSpawn Pot", the form that
        // tests compare against.
        mLog.push_back(mWhat + " " + entity.getName().getStr().c_str());
        return true;
    }

private:
    std::string mWhat;
    std::vector<std::string>& mLog;
};

// Keeps the descriptions of the controllers asked for, by the entity's name.
class BuildTestControllers final : public IZKControllerManager
{
public:
    void update() override {}
    // Records just the entity's name and ignores the property map, so a test can see for whom a
    // controller was asked and in which order. The handle is dereferenced unchecked and must refer
    // to a live entity.
    void attachControllerToEntity(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap>) override
    {
        attached.emplace_back(entity->getName().getStr().c_str());
    }
    void addController(IZKController*) override {}
    void addEntityController(IZKController*, unsigned int) override {}
    bool deleteAllControllers(bool) override { return true; }

    std::vector<std::string> attached;
};

// Unused thumbnails.
class BuildTestCodec final : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    // The texture is ignored, and the caller receives a newly allocated buffer from the bucket it
    // asked for.
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket bucket) override
    {
        return new ZKADataBuffer(1, bucket);
    }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return new PixelTexture(1, 1); }
};

// Makes an item from the cached description its creation map names: named by the description's
// "Name", with its tags and effects, and with a child slot "Branch" attached when the description
// has a "ChildBuildingPoint". Every entity carries the game's attachment component.
class BuildTestEntityMgr final : public TestEntityMgr
{
public:
    BuildTestEntityMgr(IZKUMessageHandler& bus, SlotTestCache& cache, QXEntityAttachmentMgr& attachments)
        : TestEntityMgr(bus), mCache(cache), mAttachments(attachments)
    {
    }

    // Looks the description up before making anything, so an unknown name gives an empty handle
    // and leaves the world unchanged. The identifier and the number are ignored, because GUIDs
    // come from make().
    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> creation, ZKIdentifier const&,
                                unsigned int const&) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const description =
            mCache.findDescription(ZKUResourceName(creation->getUnicodeString(kDescriptionNameToken)).getToken());
        if (!description)
        {
            return {};
        }
        // make() has already put the item into the world when the properties below are set on it.
        IZKEntity& item = make(description->getStringToken(kNameToken).getStr().c_str());
        // What differs from one spawn to the next (place, preview flag, parent) comes from the
        // creation map. Tags, effects and delay come from the description and are the same for
        // every item made from it.
        item.setProperty(kTransformToken, creation->getZKUTransform(kTransformToken), kAllocBucketGeneral);
        item.setProperty(kDescriptionNameToken, creation->getUnicodeString(kDescriptionNameToken),
                         kAllocBucketGeneral);
        item.setProperty(kPreviewBuildItemToken, creation->getBool(kPreviewBuildItemToken), kAllocBucketGeneral);
        item.setProperty(kParentGUIDToken, creation->getUnsignedInt(kParentGUIDToken), kAllocBucketGeneral);
        item.setProperty(kBuildingTagsToken, description->getPropertyVector(kBuildingTagsToken), kAllocBucketGeneral);
        item.setProperty(kBuildItemEffectsToken, description->getPropertyMap(kBuildItemEffectsToken),
                         kAllocBucketGeneral);
        item.setProperty(kBuildPreviewEffectsToken, description->getPropertyMap(kBuildPreviewEffectsToken),
                         kAllocBucketGeneral);
        // Copied only when present, so an item without a delay lacks the property instead of
        // carrying a zero.
        if (int const* const delay = description->getPropertyPointerConst<int>(kBuildChildDelayToken))
        {
            item.setProperty(kBuildChildDelayToken, *delay, kAllocBucketGeneral);
        }
        // The null default makes the child point optional: a description without one gives an item
        // with no branch.
        if (ZKURefCountedPtr<IZKPropertyMap> const point = description->getPropertyMap(childPoint(), nullptr))
        {
            // The branch is an entity of its own with the next GUID. If a slot has 100 and the
            // item spawned in it gets 101, the branch gets 102.
            IZKEntity& branch = make("Branch");
            branch.setProperty(kBuildingPointToken, point, kAllocBucketGeneral);
            // The building point is set before this call, so the branch is already a slot when it
            // is attached. The identity transform adds no offset from the item.
            mAttachments.parentAttachment(&branch, &item, ZKStringToken(), ZKUTransform::identity());
        }
        return ZKEntityHandle(&item, this);
    }

    // Builds the full property map first, because the entity is constructed from it, then adopts
    // the entity and adds it to the world. The local pointer ends with this method, so the
    // returned reference is good only while the world keeps the entity.
    IZKEntity& make(char const* name)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        // Counts up and never goes back when an entity is removed, so an old GUID in the list of
        // made entities cannot come to mean a newer one.
        map->setProperty(kGUIDToken, nextGUID++, kAllocBucketGeneral);
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                         kAllocBucketGeneral);
        map->setProperty(kMotionTypeToken, kMotionFixed, kAllocBucketGeneral);
        map->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(new FakeModelComponent),
                         kAllocBucketGeneral);
        // Each entity has its own component, but all of them are given the one registry that
        // belongs to the attachment manager.
        map->setProperty(kAttachmentComponentToken,
                         ZKURefCountedPtr<IZKEntityAttachmentComponent>(
                             new QXEntityAttachmentComponent(&mAttachments.getRegistry())),
                         kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        adopt(entity);
        addEntityToWorld(*entity);
        made.push_back(entity->getId());
        return *entity;
    }

    // The key is created on the first call. Tests put the child point on a description with the
    // same key that createEntity() reads, so the two cannot drift apart.
    static ZKPropertyKey const& childPoint()
    {
        static ZKPropertyKey const sKey{ZKStringToken("ChildBuildingPoint")};
        return sKey;
    }

    unsigned int nextGUID = 100;
    // Holds slots, items and branches alike. Entries stay after an entity is gone, so a reader has
    // to expect GUIDs that no longer resolve.
    std::vector<unsigned int> made;

private:
    SlotTestCache& mCache;
    QXEntityAttachmentMgr& mAttachments;
};

// A derived fixture may call item() and slot() in its own constructor, since the base part is
// complete by then.
class BuildModeTest : public EntityTest
{
protected:
    BuildModeTest()
    {
        // Links the fake setting manager to mSetting, whose getters lead to mWorld and to the
        // recording controller manager.
        mSettings.setting = &mSetting;
        // The instance is added before it is made current, because the next call refers to it by
        // this token.
        mInstances.addNewSettingInstance(ZKStringToken("Exhibit"), ZKUnicodeString(u"Exhibit.xml"));
        mInstances.setCurrentSetting(ZKStringToken("Exhibit"));
    }
    // Detaches everything while the attachment manager and the world both still exist, as members
    // are destroyed after this body. Members of a derived fixture, such as a mode handler, are
    // already gone by now.
    ~BuildModeTest() override
    {
        for (unsigned int const guid : mWorld.made)
        {
            // Items removed during the test, such as previews, no longer resolve and are skipped.
            if (IZKEntity* const entity = mWorld.getEntityByGUID(guid))
            {
                mAttachments.orphanAllAttachments(entity);
            }
        }
    }

    // A build item description under "Items/<name>.dsc", with the tag and effects logging to mLog.
    ZKURefCountedPtr<IZKPropertyMap> item(char const* name, char const* tag, int priority = 1)
    {
        std::string const path = std::string("items/") + name + ".dsc";
        ZKURefCountedPtr<IZKPropertyMap> const map =
            ZKPropertyMapFactory().createPropertyMap(resource(name), kAllocBucketGeneral);
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        // Widens the path character by character, which is right for ASCII names. The letter case
        // is kept here, unlike in the cache key below.
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(std::u16string(path.begin(), path.end()).c_str()),
                         kAllocBucketGeneral);
        map->setProperty(kBuildingTagsToken, tags({tag}), kAllocBucketGeneral);
        map->setProperty(kBuildPriorityToken, priority, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const effects = newMap();
        for (char const* event : {"OnSpawn", "OnExplicitSpawn", "OnRemove", "OnExplicitRemove", "OnEnterBuildMode",
                                  "OnExitBuildMode", "OnEnterDeleteMode", "OnTouchEnded", "StartSelection"})
        {
            // The event name is both the property key and the word logged, so a log entry tells
            // which effect was run.
            effects->setProperty(ZKPropertyKey(ZKStringToken(event)),
                                 ZKURefCountedPtr<IZKEntityOperator>(new BuildLogOperator(event, mLog)),
                                 kAllocBucketGeneral);
        }
        map->setProperty(kBuildItemEffectsToken, effects, kAllocBucketGeneral);
        // The same map serves previews, so a preview logs the same words as a placed item and the
        // entity name tells them apart.
        map->setProperty(kBuildPreviewEffectsToken, effects, kAllocBucketGeneral);
        std::u16string key(path.begin(), path.end());
        // Folds ASCII only, since std::tolower is not defined for values beyond the unsigned char
        // range. "items/Bush1.dsc" becomes the key "items/bush1.dsc".
        std::transform(key.begin(), key.end(), key.begin(), [](char16_t c) { return c < 0x80 ? std::tolower(c) : c; });
        // Names that differ only in case share a key, so the later description replaces the
        // earlier one.
        mCache.maps[key] = map;
        // This is the object the cache holds, not a copy. Properties a test adds to it afterwards
        // show up in items spawned later.
        return map;
    }
    static ZKUResourceName resource(char const* name)
    {
        std::string const path = std::string("items/") + name + ".dsc";
        return ZKUResourceName(std::u16string(path.begin(), path.end()).c_str());
    }
    static ZKURefCountedPtr<IZKPropertyVector> tags(std::initializer_list<char const*> names)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char const* name : names)
        {
            // The type constant has to agree with the value built beside it: a string token here,
            // a Unicode string in names().
            list->addProperty(kPropertyType_stringtoken,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                     ZKStringToken(name)));
        }
        return list;
    }
    // Takes bare names such as "Pot" and stores the strings of their resource names, so the
    // entries lead to the descriptions item() cached.
    static ZKURefCountedPtr<IZKPropertyVector> names(std::initializer_list<char const*> items)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char const* name : items)
        {
            list->addProperty(kPropertyType_unicodestring, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                               kAllocBucketGeneral, resource(name).getStr()));
        }
        return list;
    }
    // A building point accepting the tag, with the default and preview sets when given.
    ZKURefCountedPtr<IZKPropertyMap> point(char const* tag, std::initializer_list<char const*> defaults = {},
                                           std::initializer_list<char const*> previews = {})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kAllowedTagsToken, tags({tag}), kAllocBucketGeneral);
        // Without defaults the property is left off the map altogether, which is not the same as
        // storing an empty list. The preview set below is treated likewise.
        if (defaults.size() > 0)
        {
            map->setProperty(kDefaultBuildItemDescriptionSetToken, names(defaults), kAllocBucketGeneral);
        }
        if (previews.size() > 0)
        {
            map->setProperty(kPreviewBuildItemDescriptionSetToken, names(previews), kAllocBucketGeneral);
        }
        return map;
    }
    // The entity is in the world before it receives its building point. Nothing is placed in it
    // here; that is left to the build services.
    IZKEntity& slot(char const* name, ZKURefCountedPtr<IZKPropertyMap> const& buildingPoint)
    {
        IZKEntity& entity = mWorld.make(name);
        entity.setProperty(kBuildingPointToken, buildingPoint, kAllocBucketGeneral);
        return entity;
    }
    // Null covers two cases: the slot has no spawned entity property, or its handle no longer
    // leads to an entity.
    static IZKEntity const* itemIn(IZKEntity const& slot)
    {
        ZKEntityHandle const* const held = slot.getPropertyPointerConst<ZKEntityHandle>(kSpawnedEntityToken);
        return held != nullptr ? held->getConst() : nullptr;
    }
    static std::string itemName(IZKEntity const& slot)
    {
        IZKEntity const* const item = itemIn(slot);
        return item != nullptr ? item->getName().getStr().c_str() : "";
    }
    // Carries only the slot's GUID. Tests read the result straight after the call, so they rely on
    // the handlers having run when dispatch returns.
    void send(unsigned int type, IZKEntity const& slot)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, slot.getId(), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    // In frames of 50 ms: the game time takes at most 100 ms a frame.
    void advance(unsigned int milliseconds)
    {
        // Rounds up to whole frames: 600 gives 12 steps, while 120 gives 3 steps and so 150 ms.
        for (unsigned int step = 0; step < milliseconds; step += 50)
        {
            mClock.now += 50;
            // The timekeeper has to read the moved clock before the delay timer runs, or delays
            // would be judged by the time of the previous frame.
            mTime.update();
            mDelays.update();
        }
    }
    // How many messages of that type were sent so far.
    unsigned int count(unsigned int type) const { return mSent.count(type) > 0 ? mSent.at(type) : 0; }

    // Counts every message the build Parts send.
    class Counter : public ZKUListener
    {
    public:
        Counter(IZKUMessageHandler& bus, std::map<unsigned int, unsigned int>& sent) : ZKUListener(bus), mSent(sent)
        {
            // Only the types listed here are counted. For any other type count() stays at 0, so
            // expecting 0 there proves nothing until the type is added.
            for (unsigned int type : {QXMessageTypes::BuildCycledToNothing, ZKAMsg::NavRepChanged,
                                      JVRMsg::EntityBuilt, QXMessageTypes::BuildModeQuit, ZKAMsg::SwapInputModes,
                                      QXMessageTypes::SpawnChildBuildItems, ZKAMsg::SendDelayedMessage})
            {
                bus.subscribeToMessage(type, this);
            }
        }
        void processMessage(ZKUMessage const& message) override
        {
            ++mSent[message.getTypeId()];
            if (message.getTypeId() == ZKAMsg::SwapInputModes)
            {
                IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
                // The new mode comes first and the previous one second, so {24, 12} is a change
                // from 12 to 24.
                swaps.emplace_back(map.getInt(kInputModeToken), map.getInt(kPreviousInputModeToken));
            }
        }

        std::vector<std::pair<int, int>> swaps;

    private:
        std::map<unsigned int, unsigned int>& mSent;
    };

    // The game's and the AI's message types, registered before the counter subscribes to them.
    struct RegisteredTypes
    {
        RegisteredTypes()
        {
            QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            JVRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        }
    };

    // Holds no data. It is a member because members are initialised in declaration order, ahead of
    // mCounter, while the constructor's body would run too late.
    RegisteredTypes mRegisteredTypes;
    // Declared before the cache, whose maps hold operators that refer to this log, so it is
    // destroyed after them.
    std::vector<std::string> mLog;
    std::map<unsigned int, unsigned int> mSent;
    Counter mCounter{mBus, mSent};
    SlotTestCache mCache;
    RecordingErrorHandler mReports;
    // Declared before mWorld, whose entities use its registry, so the entities go first at
    // teardown.
    QXEntityAttachmentMgr mAttachments{mBus, mReports};
    BuildTestEntityMgr mWorld{mBus, mCache, mAttachments};
    class Setting : public FakeSetting
    {
    public:
        explicit Setting(BuildTestEntityMgr& world) : mWorld(world) {}
        IZKEntityMgr* getEntityManager() const override { return &mWorld; }
        IZKControllerManager* getControllerManager() const override { return &controllers; }
        // Mutable because the getter is const in the interface but must return a pointer through
        // which the manager can be changed.
        mutable BuildTestControllers controllers;

    private:
        BuildTestEntityMgr& mWorld;
    };
    Setting mSetting{mWorld};
    FakeSettingManager mSettings;
    QXEntitySlotMatcher mMatcher{mCache};
    GameEntityClock mClock;
    ZKUTimekeeper mTime{mClock, 0};
    ZKADelayTimer mDelays{mTime};
    ZKADelayTimerMessageHandler mDelayMessages{mBus, mDelays};
    NullResourceManager mResources;
    ZKEntityMeshTransformModifier mMeshModifiers{mBus, mTime};
    ZKViewRenderer mViews{mBus, mResources, nullptr, mMeshModifiers, mReports};
    ZKUGUIDGenerator mGUIDs{1000};
    ZKPropertyKeyToTypeMap mKeyTypes;
    BuildTestCodec mCodec;
    ZKJpegCompressorFactory mJpeg;
    // One codec object is passed twice, as it implements both the compressor and the decompressor
    // interface.
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
    QXInstanceDataManager mInstances{mResources, mGUIDs, mBus, mKeyTypes, mJpeg, mThumbnails, mReports};
    // Gathers the members above for the code under test, so it has to stay after all of them.
    QXBuildItemSpawner::Services mServices{mBus, mCache, mAttachments, mSettings, mInstances, mViews, mTime};
};
