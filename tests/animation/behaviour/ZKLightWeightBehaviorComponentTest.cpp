/*
 * Runs the light-weight behaviour component over a small real graph read from a fixture, with
 * physics and the bus replaced by fakes. Events travel two ways: update passes on what the graph
 * raised to the router and so to the bus, while addEvent takes names from outside, sending some
 * out as sounds at once and queueing others until generate hands them to the graph. The remaining
 * tests cover variables by name, a behaviour with no graph, and the scale of a baby animal.
 */
#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"

#include "animation/NodesTestClip.h"
#include "animation/behaviour/RecordingBus.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbClipGenerator.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/FakePhysicsWorld.h"
#include "support/TestBehavior.h"

#include <gtest/gtest.h>

#include <string>

// The component events graph over a one-bone character, its clips half a second and a second long.
class LightWeightTestBehavior : public TestBehavior
{
public:
    // With false no graph is read, which gives the component a behaviour to hold but nothing to
    // run.
    explicit LightWeightTestBehavior(bool withGraph)
    {
        if (!withGraph)
        {
            return;
        }
        readGraph(readTestFile(std::string(ZK_BEHAVIOUR_FIXTURES) + "/ComponentEvents.xml"),
                  "ComponentEvents.xml");
        // Each generator needs a clip bound before the graph is stepped. All generators not named
        // "Idle" share the one-second clip.
        for (hkbClipGenerator* clip : clips())
        {
            (clip->getName() == "Idle" ? mIdle : mHappy).bind(clip);
        }
    }

    NodesTestClip mIdle{0.5f, 0.0f};
    NodesTestClip mHappy{1.0f, 0.0f};
};

class ZKLightWeightBehaviorComponentTest : public ::testing::Test
{
protected:
    // Replaces mBehavior on each call, so happyActive looks at the behaviour made last. Without an
    // entity the component gets a handle with GUID 9 and no entity behind it.
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> make(bool withGraph = true, IZKEntity* entity = nullptr)
    {
        mBehavior = new LightWeightTestBehavior(withGraph);
        ZKEntityHandle const handle = entity != nullptr ? ZKEntityHandle(entity, nullptr) : ZKEntityHandle(9u, nullptr);
        return ZKURefCountedPtr<ZKLightWeightBehaviorComponent>(new ZKLightWeightBehaviorComponent(
            {mBus, mMaps, mBehavior, mPhysics, mWorld, nullptr, kControllerLightWeight, handle, false, nullptr}));
    }
    // Lists the messages in the order sent, adding the event name only for sounds, as in
    // "PlaySoundFromEntity:Step".
    std::vector<std::string> sent() const
    {
        std::vector<std::string> names;
        for (RecordingBus::Sent const& s : mBus.mSent)
        {
            std::string name =
                ZKUMessageTypeManager::getMessageTypeManager()->findNameById(s.message->getTypeId()).getStr().c_str();
            if (auto const* sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(s.message.get()))
            {
                name += std::string(":") + sound->getSoundEvent().getStr().c_str();
            }
            names.push_back(name);
        }
        return names;
    }
    // Dereferences the primary graph unchecked, so it may be called only after make with a graph.
    bool happyActive() const
    {
        for (hkbGenerator* node : mBehavior->getPrimaryGraph()->getActiveNodes())
        {
            if (node->getName() == "Happy")
            {
                return true;
            }
        }
        return false;
    }

    RecordingBus mBus;
    ZKPropertyMapFactory mMaps;
    FakePhysicsComponent mPhysics;
    FakePhysicsWorld mWorld;
    ZKURefCountedPtr<IZKBehavior> mBehavior;
};

TEST_F(ZKLightWeightBehaviorComponentTest, UpdateRoutesWhatTheGraphRaisedButNotEventZero)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make();
    // A step this tiny sends nothing and leaves the ragdoll flag off, which gives the next update
    // a clean start.
    component->update(0.00005f);
    EXPECT_TRUE(mBus.mSent.empty());
    EXPECT_FALSE(component->isRagdollActive());

    component->update(0.4f);
    // The step sound twice in one pass plays once; "Unrouted" (id 0) is never routed; both ragdoll
    // events in one frame leave the flag set.
    EXPECT_EQ(sent(), (std::vector<std::string>{"PlaySoundFromEntity:Step", "FoodAboutToBeEaten"}));
    EXPECT_TRUE(component->isRagdollActive());
}

TEST_F(ZKLightWeightBehaviorComponentTest, EventsByNameReachTheGraphAtGenerate)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make();
    EXPECT_FALSE(component->addEvent("NoSuchEvent"));
    EXPECT_TRUE(component->addEvent("SFX_Mouth_Chew"));
    // A sound event is sent inside addEvent itself, with no update or generate needed. It doesn't
    // enter the queue either, as the count of 1 after "StopNow" shows.
    EXPECT_EQ(sent(), std::vector<std::string>{"PlaySoundFromEntity:Chew"});
    // Emptied so that the next comparison sees only what "StopNow" sends.
    mBus.mSent.clear();

    EXPECT_TRUE(component->addEvent("StopNow"));
    // This event does both: it sends a stop sound and also waits in the queue for the graph.
    EXPECT_EQ(sent(), std::vector<std::string>{"PlaySoundFromEntity:Stop_Tiger_StopNow"});
    EXPECT_EQ(component->getQueuedEventCount(), 1);

    // Past the first queue's room the queue grows and keeps every event.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_TRUE(component->addEvent("ToHappy"));
    }
    // One "StopNow" plus twenty "ToHappy"; duplicates are kept, not merged.
    EXPECT_EQ(component->getQueuedEventCount(), 21);
    ZKUTransform placement;
    // Generate hands over the whole queue and leaves it empty, and the graph reacts within the
    // same call.
    component->generate(1.0f / 30.0f, placement);
    EXPECT_EQ(component->getQueuedEventCount(), 0);
    EXPECT_TRUE(happyActive());

    // Blocking refuses both kinds, those bound for the queue and those that would be sent at once.
    component->setEventsBlocked(true);
    EXPECT_FALSE(component->addEvent("ToHappy"));
    EXPECT_FALSE(component->addEvent("SFX_Mouth_Chew"));
}

TEST_F(ZKLightWeightBehaviorComponentTest, SendBehaviorEventMessagesBecomeEvents)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make();
    component->processMessage(ZKUStringTokenMessage(ZKAMsg::SendBehaviorEvent, ZKStringToken("ToHappy")));
    component->processMessage(ZKUStringTokenMessage(ZKAMsg::SetBehaviorVar, ZKStringToken("Speed 2")));
    EXPECT_EQ(component->getQueuedEventCount(), 1);
    // Starts at -1 so that the 0 read below must come from the variable. It also shows that the
    // SetBehaviorVar message left "Speed" unchanged.
    float speed = -1.0f;
    EXPECT_TRUE(component->getVariableValue("Speed", speed));
    EXPECT_EQ(speed, 0.0f);
}

TEST_F(ZKLightWeightBehaviorComponentTest, VariablesByName)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make();
    EXPECT_TRUE(component->setVariableValueBool("Happy", true));
    int asInt = 0;
    EXPECT_TRUE(component->getVariableValueInt("Happy", asInt));
    // Only compared with zero, so the test doesn't depend on which non-zero number stands for
    // true.
    EXPECT_NE(asInt, 0);
    EXPECT_FALSE(component->setVariableValue("Missing", 1.0f));
    float value = 7.0f;
    EXPECT_FALSE(component->getVariableValue("Missing", value));
    // A failed read leaves the caller's value as it was, so a default set beforehand survives.
    EXPECT_EQ(value, 7.0f);

    struct Case
    {
        char const* text;
        float speed;
    };
    // The rows share one component and depend on their order: the first sets 2.5, and the three
    // malformed texts must leave it there. The last has two spaces and is still accepted, moving
    // the value to 4.
    for (Case const c : {Case{"Speed 2.5", 2.5f}, Case{"Speed", 2.5f}, Case{"Speed 1 2", 2.5f}, Case{"Speed x", 2.5f},
                         Case{"Speed  4", 4.0f}})
    {
        component->setVarFromStr(c.text);
        float speed = 0.0f;
        component->getVariableValue("Speed", speed);
        EXPECT_EQ(speed, c.speed) << c.text;
    }
    std::vector<char const*> const names = component->getVariableNameList();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[1], "Happy");
    EXPECT_STREQ(component->getEventName(1), "SFX_NULL_Step");
    // An index out of range yields an empty string, not null, so callers can use the result as
    // text directly.
    EXPECT_STREQ(component->getEventName(99), "");
}

TEST_F(ZKLightWeightBehaviorComponentTest, ABehaviourWithoutGraphAnswersFalse)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make(false);
    // Neither update nor generate may fail without a graph; the checks below show that they also
    // send nothing.
    component->update(0.1f);
    ZKUTransform placement;
    component->generate(0.1f, placement);
    EXPECT_FALSE(component->addEvent("ToHappy"));
    EXPECT_FALSE(component->setVariableValue("Speed", 1.0f));
    ZKUTransform bone;
    EXPECT_FALSE(component->getBoneTransform(0, bone));
    EXPECT_TRUE(mBus.mSent.empty());

    // Shutting down is allowed even when there was never a graph to release.
    component->shutdownBehaviorGraph();
    EXPECT_EQ(component->getPrimaryGraph(), nullptr);
}

TEST_F(ZKLightWeightBehaviorComponentTest, ABabyWithoutScaleEntriesKeepsHeadAndEarScale)
{
    // The map carries the baby flag and an overall scale of 0.5 but no head or ear entries, so
    // those two must stay at 1 and not follow the body down.
    ZKURefCountedPtr<IZKPropertyMap> const map = mMaps.createPropertyMap(kAllocBucketGeneral);
    map->setProperty(kIsBabyAnimalToken, true, kAllocBucketGeneral);
    map->setProperty(kEntityScaleToken, 0.5f, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make(true, entity.get());
    // Asserted, since the following lines dereference the modifier.
    ASSERT_NE(component->getScaleModifier(), nullptr);
    EXPECT_EQ(component->getScaleModifier()->m_scale, 0.5f);
    EXPECT_EQ(component->getScaleModifier()->m_headScale, 1.0f);
    EXPECT_EQ(component->getScaleModifier()->m_earScale, 1.0f);
    // Without an animation component there is no pose: the base bone falls back to the entity.
    EXPECT_EQ(component->getBaseBoneTransform().getTranslation().x, entity->getWorldTransform().getTranslation().x);
}
