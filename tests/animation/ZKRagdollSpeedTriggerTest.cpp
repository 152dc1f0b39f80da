/*
 * Drives a trigger that smooths the speed of a ragdoll's root body and raises an event when the
 * estimate shows it has come to rest. A one-body ragdoll is moved by hand before each graph frame;
 * the graph is then updated and generated, and the test compares the running estimate with a
 * closed formula and notes the frames in which the event came out. The character links the two
 * sides by handing the ragdoll's controller to the graph, or null.
 */
#include "animation/nodes/ZKRagdollSpeedTrigger.h"
#include "NodesTestCharacter.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbRagdollController.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A ragdoll of one body on a one-bone skeleton, served by a controller the character hands out.
struct ZKSpeedTriggerTestRagdoll : hkbRagdollController
{
    // The skeleton points at this object's own bone pointer and parent index, so the object must
    // not be copied or moved. References pass down a chain: the shape is released once the body
    // has it, the body once the ragdoll has it, and the ragdoll is left for the destructor. The
    // raw body pointer stays usable as long as the ragdoll lives.
    ZKSpeedTriggerTestRagdoll()
    {
        skeleton.m_parentIndices = &parent;
        skeleton.m_numParentIndices = 1;
        skeleton.m_bones = &bonePointer;
        skeleton.m_numBones = 1;
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(0.1f);
        info.m_position = {1.0f, 2.0f, 3.0f, 0.0f};
        info.m_motionType = hkpMotion::MOTION_KEYFRAMED;
        body = new hkpRigidBody(info);
        info.m_shape->removeReference();
        ragdoll = new hkaRagdollInstance({body}, {}, &skeleton);
        body->removeReference();
    }
    // The destructor body runs before the members are destroyed, so the skeleton still exists
    // while the ragdoll is released.
    ~ZKSpeedTriggerTestRagdoll() override { ragdoll->removeReference(); }
    hkaRagdollInstance* getRagdoll() const override { return ragdoll; }
    void setControllerEnabled(bool) override {}

    hkaBone bone;
    hkaBone* bonePointer = &bone;
    hkInt16 parent = -1;
    hkaSkeleton skeleton;
    hkpRigidBody* body = nullptr;
    hkaRagdollInstance* ragdoll = nullptr;
};

// Does not own the controller; null stands for a character without a ragdoll.
struct ZKSpeedTriggerTestCharacter : NodesTestCharacter
{
    hkbRagdollController* getRagdollController() override { return controller; }
    hkbRagdollController* controller = nullptr;
};

// The caller receives the graph's reference and has to release it.
hkbBehaviorGraph* ZKSpeedTriggerTestRead()
{
    std::ifstream in(std::string(ZK_BEHAVIOUR_FIXTURES) + "/AnimalRest.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ZKGraphNodeClasses::registerClasses();
    std::string const s = text.str();
    return hkbBehaviorGraphReader::read(s.data(), s.size(), "AnimalRest.xml");
}
} // namespace

TEST(ZKRagdollSpeedTriggerTest, TheEventFollowsTheSmoothedSpeedOfTheRagdollsRoot)
{
    struct Case
    {
        char const* what;
        hkReal dt;
        // How far the root body moves along x each frame (its w grows by 1 as well, which must not count).
        hkReal step;
        bool withEvent, withRagdoll;
        int frames;
        // The speed the estimate converges on: step over the (floored) frame time; none without a ragdoll.
        hkReal speed;
        std::vector<int> eventFrames;
    };
    // At rest the estimate in frame 15 is 5 * 0.75^14 = 0.089, the first value under 0.1, and the
    // event shows in frame 16. Repeats are 9 frames apart because 8 * 0.125 is exactly 1 s, which
    // is not more than 1 s. With a zero frame time the speed is 0.001 / 0.005 = 0.2, which stays
    // above the threshold.
    Case const cases[] = {
        {"at rest: after 0.5 s and under 0.1, then each time more than 1 s has passed",
         0.125f,
         0.0f,
         true,
         true,
         40,
         0.0f,
         {16, 25, 34}},
        {"moving at 1 m/s never rests", 0.125f, 0.125f, true, true, 40, 1.0f, {}},
        {"a zero frame time counts as 0.005 s", 0.0f, 0.001f, true, true, 60, 0.2f, {}},
        {"the event -1 never sends and keeps testing", 0.125f, 0.0f, false, true, 40, 0.0f, {}},
        {"without a ragdoll the estimate stays", 0.125f, 0.0f, true, false, 40, 5.0f, {}},
    };
    for (Case const& c : cases)
    {
        hkbBehaviorGraph* graph = ZKSpeedTriggerTestRead();
        ASSERT_NE(graph, nullptr);
        auto* trigger = static_cast<ZKRagdollSpeedTrigger*>(
            static_cast<hkbModifierGenerator*>(graph->getRootGenerator())->getModifier());
        // Read before the case may overwrite it with -1, so the count below still looks for the
        // authored id.
        hkInt32 const rested = trigger->m_eventWhenUnderMinThreshold;
        ASSERT_NE(rested, -1);
        if (!c.withEvent)
            trigger->m_eventWhenUnderMinThreshold = -1;
        ZKSpeedTriggerTestRagdoll ragdoll;
        ZKSpeedTriggerTestCharacter character;
        character.controller = c.withRagdoll ? &ragdoll : nullptr;
        graph->activate(character.m_context);
        EXPECT_FLOAT_EQ(trigger->m_avgSpeed, 5.0f) << c.what;
        std::vector<int> sent;
        for (int frame = 1; frame <= c.frames; ++frame)
        {
            // The body moves ahead of the update, so this frame's step is in place when the graph
            // looks at the root.
            hkVector4 p = ragdoll.body->getPosition();
            ragdoll.body->setPosition({p.x + c.step, p.y, p.z, p.w + 1.0f});
            hkbEventQueue queue;
            graph->update(character.m_context, c.dt, queue);
            hkbGeneratorOutput output = character.makeOutput();
            graph->generate(character.m_context, output);
            for (hkbEvent e; queue.dequeue(e);)
                if (e.getId() == rested)
                    sent.push_back(frame);
            // The first frame only records where the root is.
            hkReal const expected =
                c.withRagdoll ? c.speed + (5.0f - c.speed) * std::pow(0.75f, static_cast<hkReal>(frame - 1))
                              : 5.0f;
            // Each frame after the first keeps three quarters of the distance to the true speed.
            // At 1 m/s, frame 3 expects 1 + 4 * 0.5625 = 3.25.
            ASSERT_NEAR(trigger->m_avgSpeed, expected, 1e-4f) << c.what << ", frame " << frame;
        }
        EXPECT_EQ(sent, c.eventFrames) << c.what;
        EXPECT_NEAR(trigger->m_elapsedTimeSinceActivation, c.frames * std::max(c.dt, 0.005f), 1e-3f)
            << c.what;
        // The flag is still set at the end of the resting case, six frames after the last send.
        EXPECT_EQ(trigger->m_eventSent, !c.eventFrames.empty()) << c.what;
        graph->deactivate(character.m_context);
        graph->removeReference();
    }
}
