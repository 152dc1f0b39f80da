// Achievement events sent by behaviour code, and achievement trackers playing their effect at the
// animal an "AchievementCompleted" names.
#include "logic/tasks/ZKAAchievementEventSender.h"
#include "logic/tasks/ZKAchievementTrackerController.h"

#include "core/message/ZKUMsg.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/ZKPerceptionInfo.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/rules/PerceptionTestSupport.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The variables of the sources that have a tracker.
class Sources final : public IZKDataSourceContainer
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType source) const override
    {
        // Uses find() because indexing is not possible on a const map, and a lookup must not
        // create an entry that would pass for a tracker. A source without an entry yields null.
        auto const found = data.find(source);
        return found != data.end() ? found->second.get() : nullptr;
    }

    std::map<ZKDataSourceType, ZKURefCountedPtr<IZKPropertyMap>> data;
};

// What each "ParticleTriggerAtTransformEvent" asked for.
class Effects final : public ZKUListener
{
public:
    // Holds copies of the message's values, since the message is only a reference during the
    // dispatch.
    struct Effect
    {
        std::u16string system;
        ZKUVector3 at;
        bool forceIdentity;
    };

    explicit Effects(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUMsg::ParticleTriggerAtTransformEvent, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // A cast to a reference throws on a message of another class, so a wrong payload type
        // fails the test instead of being misread.
        auto const& effect = dynamic_cast<ZKUParticleAtTransformEventMessage const&>(message);
        played.push_back({effect.getParticleSystem().getStr().c_str(),
                          effect.getVal()->getZKUTransform(kTransformToken).getTranslation(),
                          effect.getVal()->getBool(kForceIdentityToken)});
    }

    std::vector<Effect> played;
};

// A transform that differs from the default in its translation alone, used for both entity
// positions and bone poses.
ZKUTransform at(float x, float y, float z)
{
    ZKUTransform transform;
    transform.setTranslation({x, y, z});
    return transform;
}

class ZKAchievementTrackerTest : public EntityTest
{
protected:
    ZKAchievementTrackerTest()
    {
        // Setting and Global are the two sources given variables. Family is left out on purpose of
        // the table below, where it serves as the source without a tracker.
        mSources.data[kDataSourceTypeSetting] = newMap();
        mSources.data[kDataSourceTypeGlobal] = newMap();
        // The head bone has index 2 and its pose lies 1 above the animal, so an effect at the head
        // differs from one at the entity in y: 1 against 0.
        mModel->bones["Head"] = 2;
        mAnimation->pose[2] = at(0, 1, 0);
    }

    // An animal at x whose "BoneForHeadPosition" names the bone (none when null), with a tracker playing
    // "Effect<guid>".
    void animal(unsigned int guid, float x, char const* headBone)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = description(guid);
        if (headBone != nullptr)
        {
            // The bone's name need not exist in the model: "Missing" is used to check the fallback
            // to the entity's own position.
            map->setProperty(kBoneForHeadPositionToken, ZKStringToken(headBone), kAllocBucketGeneral);
        }
        map->setProperty(kTransformToken, at(x, 0, 0), kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity = build(map);
        map->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(mModel),
                         kAllocBucketGeneral);
        map->setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(mAnimation),
                         kAllocBucketGeneral);
        // The transform and both components are in the map by now, and the entity joins the world
        // only after its starting position is set.
        entity->initializeStartingPosition();
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        // Adds a single character to the prefix, so guid has to be from 1 to 9; guid 2 gives
        // "Effect2".
        std::u16string const effect = u"Effect" + std::u16string(1, static_cast<char16_t>(u'0' + guid));
        // The tracker gets a number of its own, such as 102 for animal 2, and reaches the animal
        // through a handle resolved by mManager.
        mTrackers.push_back(std::make_unique<ZKAchievementTrackerController>(
            mBus, 100 + guid, mSources, ZKEntityHandle(entity.get(), &mManager),
            ZKUResourceName(effect.c_str())));
    }

    // Members are destroyed in reverse order, so the trackers below go before the sources and
    // components they were set up with.
    Sources mSources;
    ZKURefCountedPtr<FakeModelComponent> mModel{new FakeModelComponent};
    ZKURefCountedPtr<FakeAnimationComponent> mAnimation{new FakeAnimationComponent};
    std::vector<std::unique_ptr<ZKAchievementTrackerController>> mTrackers;
    Effects mEffects{mBus};
};

TEST_F(ZKAchievementTrackerTest, OnlyTheAnimalTheVariableNamesPlaysItsEffect)
{
    animal(1, 10.0f, "Missing");
    animal(2, 20.0f, "Head");
    animal(3, 30.0f, nullptr);
    // "Achiever" is 2 in Setting and 1 in Global, so the effect that plays reveals which source
    // was read.
    mSources.data[kDataSourceTypeSetting]->setProperty(ZKPropertyKey(ZKStringToken("Achiever")), 2u,
                                                       kAllocBucketGeneral);
    mSources.data[kDataSourceTypeGlobal]->setProperty(ZKPropertyKey(ZKStringToken("Achiever")), 1u,
                                                      kAllocBucketGeneral);
    mSources.data[kDataSourceTypeGlobal]->setProperty(ZKPropertyKey(ZKStringToken("Third")), 3u,
                                                      kAllocBucketGeneral);
    // No animal has GUID 7, so the variable is found but matches none of the three trackers.
    mSources.data[kDataSourceTypeGlobal]->setProperty(ZKPropertyKey(ZKStringToken("Stranger")), 7u,
                                                      kAllocBucketGeneral);
    // One message and its outcome: a null key leaves "PropertyKey" out of the payload, and a null
    // effect means that nothing may play.
    struct Case
    {
        char const* name;
        char const* key;
        ZKDataSourceType source;
        char16_t const* effect;
        float x, y;
    };
    // A marker outside the named sources. It is never sent; it makes the loop omit "DataSource",
    // and the tracker then falls back to Setting.
    constexpr auto kDefault = static_cast<ZKDataSourceType>(-1);
    for (Case const& c : {
             Case{"Setting by default, at the head bone", "Achiever", kDefault, u"Effect2", 20, 1},
             Case{"Global, without the bone at the entity", "Achiever", kDataSourceTypeGlobal, u"Effect1", 10,
                  0},
             Case{"no head bone named, at the entity", "Third", kDataSourceTypeGlobal, u"Effect3", 30, 0},
             Case{"no PropertyKey", nullptr, kDefault, nullptr, 0, 0},
             Case{"a source without tracker", "Achiever", kDataSourceTypeFamily, nullptr, 0, 0},
             Case{"an absent variable", "Nothing", kDataSourceTypeGlobal, nullptr, 0, 0},
             Case{"no tracker's animal", "Stranger", kDataSourceTypeGlobal, nullptr, 0, 0},
         })
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the size check below counts the effects of one message.
        mEffects.played.clear();
        ZKURefCountedPtr<IZKPropertyMap> const payload = newMap();
        if (c.key != nullptr)
        {
            payload->setProperty(kPropertyKeyToken, ZKPropertyKey(ZKStringToken(c.key)), kAllocBucketGeneral);
        }
        if (c.source != kDefault)
        {
            payload->setProperty(kDataSourceToken, c.source, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, payload));
        if (c.effect == nullptr)
        {
            EXPECT_TRUE(mEffects.played.empty());
            continue;
        }
        // All three trackers hear the same message, so a size of 1 also proves that the other two
        // stayed silent. The assertion guards the indexing that follows.
        ASSERT_EQ(mEffects.played.size(), 1u);
        EXPECT_EQ(mEffects.played[0].system, c.effect);
        // For the first case the animal stands at x 20 and the bone adds 1 in y, giving (20, 1).
        // Animal 1 names a bone the model lacks and gives (10, 0).
        EXPECT_FLOAT_EQ(mEffects.played[0].at.x, c.x);
        EXPECT_FLOAT_EQ(mEffects.played[0].at.y, c.y);
        EXPECT_TRUE(mEffects.played[0].forceIdentity);
    }
    // A bare message carries no map at all. The last case played nothing, so the list is still
    // empty before this dispatch.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::AchievementCompleted));
    EXPECT_TRUE(mEffects.played.empty()) << "a payload that is no property map is not read as one";
}

class ZKAAchievementEventSenderTest : public PerceptionTest
{
protected:
    ZKAAchievementEventSenderTest() : mSent(mBus, {kEvent}) {}

    // Reads the last element without a check, so at least one event must have been sent before it
    // is called.
    ZKURefCountedPtr<IZKPropertyMap> const& lastSent() const { return mSent.sent.back().second; }

    static constexpr unsigned int kEvent = 30001;
    SentMaps mSent;
};

TEST_F(ZKAAchievementEventSenderTest, ARecordFillsWhatItCanAndLeavesTheRest)
{
    ZKURefCountedPtr<IZKPropertyMap> const brushMap = description(5, "Brush");
    brushMap->setProperty(kDescriptionNameToken, ZKUnicodeString(u"Tools/Brush.dsc"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const brush = build(brushMap);
    mManager.adopt(brush);
    mManager.addEntityToWorld(*brush);
    ZKPerceptionInfo& groomed = perceive(ePerceptionInfo_Self);
    groomed.behaviorEvent = ZKStringToken("Groomed");
    // The brush is the record's parent; its description name is what the event later reports as
    // the associated entity type.
    groomed.parent = ZKEntityHandle(brush.get(), &mManager);

    ZKAAchievementEventSender sender(mBus);
    sender.sendAchievementEventWithPerceptionInfo(kEvent, groomed);
    ASSERT_EQ(mSent.sent.size(), 1u);
    EXPECT_EQ(lastSent()->getUnsignedInt(kGUIDToken), groomed.object.getGUID());
    EXPECT_EQ(lastSent()->getPropertyConst<ZKIdentifier>(kBehaviorIDToken),
              ZKIdentifier(ZKStringToken("Groomed")));
    EXPECT_EQ(lastSent()->getUnicodeString(kAssociatedEntityTypeToken), ZKUnicodeString(u"Tools/Brush.dsc"));

    ZKPerceptionInfo& gone = perceiveGone(ePerceptionInfo_Self);
    // The same sender is used again. The gone entity supplies no GUID, so the value written for
    // the first event is still there and is sent once more.
    sender.sendAchievementEventWithPerceptionInfo(kEvent, gone);
    ASSERT_EQ(mSent.sent.size(), 2u) << "a record of a gone entity still sends";
    EXPECT_EQ(lastSent()->getUnsignedInt(kGUIDToken), groomed.object.getGUID())
        << "as the previous event left it";
    EXPECT_EQ(lastSent()->getPropertyConst<ZKIdentifier>(kBehaviorIDToken),
              ZKIdentifier(ZKStringToken("Groomed")));

    // The same record through a sender without an earlier event shows that the GUID above came
    // from the sender's map and not from the record.
    ZKAAchievementEventSender fresh(mBus);
    fresh.sendAchievementEventWithPerceptionInfo(kEvent, gone);
    EXPECT_EQ((*lastSent())[kGUIDToken].getBaseValue(), nullptr) << "a new sender has no GUID to keep";
}

TEST_F(ZKAAchievementEventSenderTest, ASharedMapTravelsItself)
{
    ZKURefCountedPtr<IZKPropertyMap> const shared = newMap();
    shared->setProperty(kNameToken, ZKStringToken("Caller"), kAllocBucketGeneral);
    // Keeps the pointer that arrived, so the test can compare the map's identity and not merely
    // its content.
    struct Keeper final : ZKUListener
    {
        explicit Keeper(IZKUMessageHandler& bus) : ZKUListener(bus) { bus.subscribeToMessage(kEvent, this); }
        void processMessage(ZKUMessage const& message) override
        {
            // The static cast relies on kEvent being dispatched with a property map message and
            // nothing else.
            received = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        }
        ZKURefCountedPtr<IZKPropertyMap> received;
    } keeper(mBus);
    // The sender is a temporary and is gone after this statement; the map lives on through the
    // pointers held by the test and the keeper.
    ZKAAchievementEventSender(mBus, shared)
        .sendAchievementEventWithPerceptionInfo(kEvent, perceive(ePerceptionInfo_Self));
    EXPECT_EQ(keeper.received.get(), shared.get());
    // The caller's own entry survives next to the GUID the sender added.
    EXPECT_EQ(shared->getStringToken(kNameToken), ZKStringToken("Caller"));
    EXPECT_NE((*shared)[kGUIDToken].getBaseValue(), nullptr);
}
} // namespace
