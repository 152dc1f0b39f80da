#include "animation/behaviour/ZKLightWeightBehaviorComponent.h"

#include "animation/NodesTestClip.h"
#include "animation/behaviour/RecordingBus.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbUtils.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

class LightWeightTestWorld : public IZKHavokPhysicsWorld
{
public:
    ZKUVector3 getGlobalGravity() const override { return {0.0f, -9.8f, 0.0f}; }
    void update() override {}
    void addPhysicsEntity(hkpEntity*) override {}
    void removePhysicsEntity(hkpEntity*) override {}
    hkpWorld* getWorld() const override { return nullptr; }
    void processPhysics() override {}
    void processVisualDebugger() override {}
    float getPhysicsTimeStep() const override { return 1.0f / 30.0f; }
    void updateCollisionFilterOnEntity(hkpEntity*) override {}
    float getTotalPhysicsStepAmount() const override { return 1.0f / 30.0f; }
};

// The component events graph over a one-bone character, its clips half a second and a second long.
class LightWeightTestBehavior : public IZKBehavior
{
public:
    explicit LightWeightTestBehavior(bool withGraph)
    {
        mBone.m_name = "Root";
        mReference.setIdentity();
        mSkeleton.m_parentIndices = &mParent;
        mSkeleton.m_numParentIndices = 1;
        mSkeleton.m_bones = mBonePointers;
        mSkeleton.m_numBones = 1;
        mSkeleton.m_referencePose = &mReference;
        mSkeleton.m_numReferencePose = 1;
        auto* const setup = new hkbCharacterSetup();
        setup->m_animationSkeleton = &mSkeleton;
        mCharacter.setSetup(setup);
        setup->removeReference();
        if (!withGraph)
        {
            return;
        }
        std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/ComponentEvents.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string const file = text.str();
        mGraph = hkbBehaviorGraphReader::read(file.data(), file.size(), "ComponentEvents.xml");
        std::vector<hkbGenerator*> nodes;
        hkbUtils::collectNodesLeafFirst(mGraph->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
        {
            if (auto* clip = dynamic_cast<hkbClipGenerator*>(node))
            {
                (clip->getName() == "Idle" ? mIdle : mHappy).bind(clip);
            }
        }
        mGraphs.push_back(mGraph);
    }
    ~LightWeightTestBehavior() override
    {
        if (mGraph != nullptr)
        {
            mGraph->removeReference();
        }
    }

    bool createAndLoadBehaviorResources(IZKUResourceManager const&, ZKUnicodeString const&, ZKUnicodeString const&,
                                        ZKStringToken const&, ZKEntityHandle const&) override
    {
        return true;
    }
    ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const&, ZKEntityHandle const&, bool) override
    {
        return nullptr;
    }
    hkbBehaviorGraph* getPrimaryGraph() const override { return mGraph; }
    hkbBehaviorGraph* getRootGraph() const override { return mGraph; }
    hkbSimpleCharacter* getCharacterForBehavior() const override { return &mCharacter; }
    std::vector<hkbBehaviorGraph*> const& getLoadedBehaviors() const override { return mGraphs; }

    hkaBone mBone;
    hkaBone* mBonePointers[1] = {&mBone};
    hkInt16 mParent = -1;
    hkQsTransform mReference;
    hkaSkeleton mSkeleton;
    mutable hkbSimpleCharacter mCharacter;
    NodesTestClip mIdle{0.5f, 0.0f};
    NodesTestClip mHappy{1.0f, 0.0f};
    hkbBehaviorGraph* mGraph = nullptr;
    std::vector<hkbBehaviorGraph*> mGraphs;
};

class ZKLightWeightBehaviorComponentTest : public ::testing::Test
{
protected:
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> make(bool withGraph = true, IZKEntity* entity = nullptr)
    {
        mBehavior = new LightWeightTestBehavior(withGraph);
        ZKEntityHandle const handle = entity != nullptr ? ZKEntityHandle(entity, nullptr) : ZKEntityHandle(9u, nullptr);
        return ZKURefCountedPtr<ZKLightWeightBehaviorComponent>(new ZKLightWeightBehaviorComponent(
            {mBus, mMaps, mBehavior, mPhysics, mWorld, nullptr, kControllerLightWeight, handle, false, nullptr}));
    }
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
    LightWeightTestWorld mWorld;
    ZKURefCountedPtr<IZKBehavior> mBehavior;
};

TEST_F(ZKLightWeightBehaviorComponentTest, UpdateRoutesWhatTheGraphRaisedButNotEventZero)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make();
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
    EXPECT_EQ(sent(), std::vector<std::string>{"PlaySoundFromEntity:Chew"});
    mBus.mSent.clear();

    EXPECT_TRUE(component->addEvent("StopNow"));
    EXPECT_EQ(sent(), std::vector<std::string>{"PlaySoundFromEntity:Stop_Tiger_StopNow"});
    EXPECT_EQ(component->getQueuedEventCount(), 1);

    // Past the first queue's room the queue grows and keeps every event.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_TRUE(component->addEvent("ToHappy"));
    }
    EXPECT_EQ(component->getQueuedEventCount(), 21);
    ZKUTransform placement;
    component->generate(1.0f / 30.0f, placement);
    EXPECT_EQ(component->getQueuedEventCount(), 0);
    EXPECT_TRUE(happyActive());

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
    EXPECT_NE(asInt, 0);
    EXPECT_FALSE(component->setVariableValue("Missing", 1.0f));
    float value = 7.0f;
    EXPECT_FALSE(component->getVariableValue("Missing", value));
    EXPECT_EQ(value, 7.0f);

    struct Case
    {
        char const* text;
        float speed;
    };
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
    EXPECT_STREQ(component->getEventName(99), "");
}

TEST_F(ZKLightWeightBehaviorComponentTest, ABehaviourWithoutGraphAnswersFalse)
{
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make(false);
    component->update(0.1f);
    ZKUTransform placement;
    component->generate(0.1f, placement);
    EXPECT_FALSE(component->addEvent("ToHappy"));
    EXPECT_FALSE(component->setVariableValue("Speed", 1.0f));
    ZKUTransform bone;
    EXPECT_FALSE(component->getBoneTransform(0, bone));
    EXPECT_TRUE(mBus.mSent.empty());

    component->shutdownBehaviorGraph();
    EXPECT_EQ(component->getPrimaryGraph(), nullptr);
}

TEST_F(ZKLightWeightBehaviorComponentTest, ABabyWithoutScaleEntriesKeepsHeadAndEarScale)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = mMaps.createPropertyMap(kAllocBucketGeneral);
    map->setProperty(kIsBabyAnimalToken, true, kAllocBucketGeneral);
    map->setProperty(kEntityScaleToken, 0.5f, kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
    ZKURefCountedPtr<ZKLightWeightBehaviorComponent> const component = make(true, entity.get());
    ASSERT_NE(component->getScaleModifier(), nullptr);
    EXPECT_EQ(component->getScaleModifier()->m_scale, 0.5f);
    EXPECT_EQ(component->getScaleModifier()->m_headScale, 1.0f);
    EXPECT_EQ(component->getScaleModifier()->m_earScale, 1.0f);
    // Without an animation component there is no pose: the base bone falls back to the entity.
    EXPECT_EQ(component->getBaseBoneTransform().getTranslation().x, entity->getWorldTransform().getTranslation().x);
}
