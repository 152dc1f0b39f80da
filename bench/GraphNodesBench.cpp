// One frame of each of the engine's three graph modifiers an animal's graph uses (the energy
// modifier's update, the second locomotion and head-look modifiers' update and modify) for a
// 60-bone character, beside a plain copy of the same pose. Beside the time, "allocations/frame"
// counts the heap allocations of the measured calls.
#include "BenchNewCounter.h"
#include "animation/nodes/ZKEnergyModifier.h"
#include "animation/nodes/ZKHeadlookModifierTwo.h"
#include "animation/nodes/ZKLocomotionModifierTwo.h"
#include "animation/nodes/ZKThreshold.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace
{

// Each benchmark builds its own character and modifier, activates the modifier once against the
// character's context, and hands a lambda with one frame's calls to a shared runner. The runner
// puts the pose back before each call, so a modifier's changes to the output don't build up from
// one iteration to the next. The pose copy passes an empty lambda, so its time is the runner's own
// cost, which the other three times contain as well.
constexpr int kGraphNodesBenchBones = 60;

// A spine of eight bones from the pelvis (the fifth the ribcage, then two neck bones and the head),
// the other bones hanging off the pelvis in chains of four.
class GraphNodesBenchCharacter : public hkbCharacter
{
public:
    // The vectors get their full size in the initialiser list because raw pointers into them are
    // handed to the skeleton; growing one later would leave those pointers dangling. The setup and
    // the context point back into this object too, so a copy of it would still refer to the
    // original.
    GraphNodesBenchCharacter()
        : m_names(kGraphNodesBenchBones), m_bones(kGraphNodesBenchBones),
          m_bonePointers(kGraphNodesBenchBones), m_parents(kGraphNodesBenchBones),
          m_pose(kGraphNodesBenchBones)
    {
        char const* const spine[] = {"Pelvis",  "Spine1", "Spine2", "Spine3",
                                     "Ribcage", "Neck1",  "Neck2",  "Head"};
        for (int i = 0; i < kGraphNodesBenchBones; ++i)
        {
            m_names[static_cast<std::size_t>(i)] = i < 8 ? spine[i] : "Bone" + std::to_string(i);
            // The bone borrows the characters of the string stored just above, so the name must be
            // set first and left alone afterwards.
            m_bones[static_cast<std::size_t>(i)].m_name = m_names[static_cast<std::size_t>(i)].c_str();
            m_bonePointers[static_cast<std::size_t>(i)] = &m_bones[static_cast<std::size_t>(i)];
            // Spine bones follow one another, which gives bone 0 the parent -1, the root. From
            // bone 8 on, each fourth bone starts a chain at the pelvis: 8 and 12 have parent 0,
            // while 9, 10 and 11 have parents 8, 9 and 10.
            m_parents[static_cast<std::size_t>(i)] =
                static_cast<hkInt16>(i < 8 ? i - 1 : ((i - 8) % 4 == 0 ? 0 : i - 1));
            hkQsTransform& bone = m_pose[static_cast<std::size_t>(i)];
            bone.setIdentity();
            bone.m_translation = {0.0f, i >= 5 && i < 8 ? 0.2f : 0.0f, i < 5 ? 0.25f : 0.1f, 0.0f};
        }
        m_pose[5].m_rotation.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, 1.5707963f);
        m_skeleton.m_parentIndices = m_parents.data();
        m_skeleton.m_numParentIndices = kGraphNodesBenchBones;
        m_skeleton.m_bones = m_bonePointers.data();
        m_skeleton.m_numBones = kGraphNodesBenchBones;
        m_setup.m_animationSkeleton = &m_skeleton;
        m_worldFromModel.setIdentity();
        m_context.m_character = this;
    }

    hkbCharacterSetup const* getSetup() const override { return &m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return m_pose.data(); }
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    hkbRagdollController* getRagdollController() override { return nullptr; }
    // Leaves the list as it was, so a modifier that asks for nearby bodies gets none from here.
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool,
                              bool) override
    {
    }
    void getNearbyCharacters(hkReal, std::vector<hkbCharacter*>&) override {}

    // Writes all 60 bones, so the output must have been made for at least that many.
    void resetOutput(hkbGeneratorOutput& output) const
    {
        std::copy(m_pose.begin(), m_pose.end(), output.accessPoseLocal());
        output.getWorldFromModel() = m_worldFromModel;
    }

    std::vector<std::string> m_names;
    std::vector<hkaBone> m_bones;
    std::vector<hkaBone*> m_bonePointers;
    std::vector<hkInt16> m_parents;
    std::vector<hkQsTransform> m_pose;
    hkaSkeleton m_skeleton;
    hkbCharacterSetup m_setup;
    hkQsTransform m_worldFromModel;
    hkbEventQueue m_queue;
    hkbContext m_context;
};

// Runs one frame per iteration (the output reset to the animation pose first, as a clip would),
// counting allocations of the frame's calls.
template <class Frame>
void GraphNodesBenchRun(benchmark::State& state, GraphNodesBenchCharacter& character, Frame frame)
{
    // One output serves the whole run; it is built before the loop, so its own allocations are
    // neither timed nor counted.
    hkbGeneratorOutput output(kGraphNodesBenchBones);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state)
    {
        // The reset is timed but comes before the counter is read, so an allocation in it would
        // not be put down to the modifier.
        character.resetOutput(output);
        long const before = gBenchNewCount;
        frame(output);
        allocations += gBenchNewCount - before;
        ++frames;
        benchmark::DoNotOptimize(output.getWorldFromModel().m_rotation.m_vec.y);
    }
    // A fraction is possible: 5 allocations in 1,000 frames give 0.005. The test avoids dividing
    // by zero when no frame ran.
    state.counters["allocations/frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
}
} // namespace

static void BM_PoseCopy(benchmark::State& state)
{
    GraphNodesBenchCharacter character;
    GraphNodesBenchRun(state, character, [](hkbGeneratorOutput&) {});
}
BENCHMARK(BM_PoseCopy)->Unit(benchmark::kMicrosecond);

static void BM_EnergyModifier(benchmark::State& state)
{
    GraphNodesBenchCharacter character;
    ZKEnergyModifier energy;
    for (int i = 0; i < 3; ++i)
    {
        auto* band = new ZKThreshold();
        // The three bands start at 0, 0.3 and 0.6 and carry the event ids 0, 1 and 2.
        band->m_threshold = 0.3f * static_cast<hkReal>(i);
        band->m_event = i;
        energy.addThreshold(band);
        // Gives up the reference that came with new, which has to wait until the band has been
        // added.
        band->removeReference();
    }
    energy.activate(character.m_context);
    hkReal time = 0.0f;
    GraphNodesBenchRun(state, character,
                       [&](hkbGeneratorOutput& output)
                       {
                           time += 1.0f / 30.0f;
                           // Keeps the fractional part, so the energy climbs from 0 towards 1
                           // about every 30 frames and drops back: a time of 2.4 gives 0.4. The
                           // bands at 0.3 and 0.6 are thus passed again and again.
                           energy.m_energy = time - static_cast<hkReal>(static_cast<int>(time));
                           energy.updateWithQueue(character.m_context, 1.0f / 30.0f, character.m_queue);
                           energy.modify(character.m_context, output);
                           // Empties the queue each frame, or events would pile up over the
                           // iterations and its growth would count as the modifier's.
                           character.m_queue.clear();
                       });
}
BENCHMARK(BM_EnergyModifier)->Unit(benchmark::kMicrosecond);

static void BM_LocomotionModifierTwo(benchmark::State& state)
{
    GraphNodesBenchCharacter character;
    ZKLocomotionModifierTwo steering;
    steering.m_startBoneIndex = 1;
    steering.m_endBoneIndex = 4;
    steering.m_twistAngleRatio = 0.1f;
    steering.m_linearSpeed = 1.5f;
    steering.m_angularSpeed = 40.0f;
    steering.activate(character.m_context);
    hkReal angle = 0.0f;
    GraphNodesBenchRun(
        state, character,
        [&](hkbGeneratorOutput& output)
        {
            // A target circling the character keeps the controller turning.
            angle += 0.01f;
            // The character stands at the origin, so this is a circle of radius 10 around it. At
            // 0.01 radians a frame the target moves about 0.1 units, and a lap takes some 628
            // frames.
            steering.m_targetPointWS = {10.0f * std::sin(angle), 0.0f, 10.0f * std::cos(angle), 0.0f};
            steering.update(character.m_context, 1.0f / 30.0f);
            steering.modify(character.m_context, output);
        });
}
BENCHMARK(BM_LocomotionModifierTwo)->Unit(benchmark::kMicrosecond);

static void BM_HeadlookModifierTwo(benchmark::State& state)
{
    GraphNodesBenchCharacter character;
    ZKHeadlookModifierTwo look;
    look.m_startBoneIndex = 5;
    look.m_endBoneIndex = 7;
    look.m_headBoneIndex = 7;
    // The first neck bone is turned a quarter about y, which carries this -x vector to +z in the
    // model's space. At angle 0 the target lies at z = 5, on the side the head faces, and it later
    // passes behind.
    look.m_lookAtVectorLS = {-1.0f, 0.0f, 0.0f, 0.0f};
    look.activate(character.m_context);
    hkReal angle = 0.0f;
    GraphNodesBenchRun(
        state, character,
        [&](hkbGeneratorOutput& output)
        {
            angle += 0.01f;
            look.m_targetPointWS = {5.0f * std::sin(angle), 1.5f, 5.0f * std::cos(angle), 0.0f};
            look.updateWithQueue(character.m_context, 1.0f / 30.0f, character.m_queue);
            look.modify(character.m_context, output);
            character.m_queue.clear();
        });
}
BENCHMARK(BM_HeadlookModifierTwo)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
