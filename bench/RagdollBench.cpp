// One frame of the ragdoll controller for 20 animals of 15 keyframed ragdoll bodies each (preGenerate and
// postGenerate keyframing every body onto the generated pose of a 22-bone skeleton), beside the physics
// stand-in's plain hard-keyframe calls for the same bodies toward the same placements.
// "allocations/iteration" counts the heap allocations of the measured calls.
#include "BenchNewCounter.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpKeyFrameUtility.h"
#include "physkit/hkpMotion.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldCinfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRagdollBenchAnimals = 20;
constexpr int kRagdollBenchBones = 22;
constexpr int kRagdollBenchBodies = 15;
// The controller is given the step itself, and the plain calls its inverse, 30.
constexpr hkReal kRagdollBenchStep = 1.0f / 30.0f;

// A chain of 22 bones 0.2 apart whose first 15 carry a ragdoll body each, standing `x` along the world's x.
class RagdollBenchAnimal : public hkbCharacter
{
public:
    // The vectors get their final size in the initialiser list because the body stores addresses
    // into them. Growing one later, or changing a name, would leave the skeleton with dangling
    // pointers.
    RagdollBenchAnimal(hkpWorld* world, hkReal x)
        : m_names(kRagdollBenchBones), m_bones(kRagdollBenchBones), m_bonePointers(kRagdollBenchBones),
          m_parents(kRagdollBenchBones), m_reference(kRagdollBenchBones), m_pose(kRagdollBenchBones),
          m_output(kRagdollBenchBones)
    {
        for (int i = 0; i < kRagdollBenchBones; ++i)
        {
            auto const b = static_cast<std::size_t>(i);
            m_names[b] = "Bone" + std::to_string(i);
            m_bones[b].m_name = m_names[b].c_str();
            m_bonePointers[b] = &m_bones[b];
            // Each bone hangs from the one before it; bone 0 gets -1, which marks the root.
            m_parents[b] = static_cast<hkInt16>(i - 1);
            m_reference[b].setIdentity();
            // Relative to the parent, so offsets add up along the chain: in the reference pose
            // bone 5 lies 5 * 0.2 = 1.0 from the root along z.
            m_reference[b].m_translation = {0.0f, 0.0f, i == 0 ? 0.0f : 0.2f, 0.0f};
            // The pose needs a value before the first advance(), since makeRagdoll() places the
            // bodies from it.
            m_pose[b] = m_reference[b];
        }
        m_skeleton.m_parentIndices = m_parents.data();
        m_skeleton.m_numParentIndices = kRagdollBenchBones;
        m_skeleton.m_bones = m_bonePointers.data();
        m_skeleton.m_numBones = kRagdollBenchBones;
        m_skeleton.m_referencePose = m_reference.data();
        m_skeleton.m_numReferencePose = kRagdollBenchBones;
        // Copies the first bones of m_reference, so it must follow the loop above.
        makeRagdollSkeleton();
        m_setup.m_animationSkeleton = &m_skeleton;
        m_setup.m_ragdollSkeleton = &m_ragdollSkeleton;
        m_setup.m_ragdollToAnimationSkeletonMapper = &m_ragdollToAnimation;
        m_setup.m_animationToRagdollSkeletonMapper = &m_animationToRagdoll;
        m_worldFromModel.setIdentity();
        // Has to be set before makeRagdoll() below, which puts the bodies where this transform and
        // the pose place the bones.
        m_worldFromModel.m_translation = {x, 0.0f, 0.0f, 0.0f};
        m_context.m_character = this;
        m_context.m_world = world;
        m_ragdoll = makeRagdoll();
        // Created once the setup, the context and the ragdoll are in place, because it receives
        // this character and can ask for them through the getters.
        m_controller = new ZKRagdollController(this, true, true);
        m_controller->setRagdoll(m_ragdoll);
    }
    ~RagdollBenchAnimal() override
    {
        // The controller goes first, as it was given the ragdoll; each call gives up the reference
        // that came with creating the object. The skeleton arrays are members and outlive both.
        m_controller->removeReference();
        m_ragdoll->removeReference();
    }
    // A copy would hold a skeleton and mappers pointing into the arrays of the animal it was
    // copied from, and would release the same controller and ragdoll again.
    RagdollBenchAnimal(RagdollBenchAnimal const&) = delete;
    RagdollBenchAnimal& operator=(RagdollBenchAnimal const&) = delete;

    hkbCharacterSetup const* getSetup() const override { return &m_setup; }
    hkQsTransform& getWorldFromModel() override { return m_worldFromModel; }
    hkQsTransform* getPoseLocal() override { return m_pose.data(); }
    hkbEventQueue* getEventQueue() override { return &m_queue; }
    hkbRagdollController* getRagdollController() override { return m_controller; }
    // The list is left as it was passed in, so the search for neighbours adds nothing to the
    // measured frame; getNearbyCharacters does the same.
    void getNearbyRigidBodies(hkVector4 const&, hkReal, hkpWorld*, std::vector<hkpRigidBody*>&, bool,
                              bool) override
    {
    }
    void getNearbyCharacters(hkReal, std::vector<hkbCharacter*>&) override {}

    // The graph's output this frame: the animal a little further along, its chain bending.
    void advance(int frame)
    {
        // Accumulates from call to call, whatever the frame number, so each call to advance()
        // gives the bodies a new place to reach.
        m_worldFromModel.m_translation.z += 0.05f;
        // Rises from 0 to 0.18 over ten frames and then starts again: frame 7 gives 0.14, frame 10
        // gives 0. Each bone turns by this relative to its parent about the same axis, so the
        // turns add up; at a bend of 0.1, bone 3 is turned by 0.4 in the model.
        hkReal const bend = 0.02f * static_cast<hkReal>(frame % 10);
        for (int i = 0; i < kRagdollBenchBones; ++i)
        {
            auto const b = static_cast<std::size_t>(i);
            m_pose[b].m_rotation.setAxisAngle({1.0f, 0.0f, 0.0f, 0.0f}, bend);
            // The pose is stored twice: m_pose feeds boneTargets() and the output feeds the
            // controller, so both benchmarks aim the bodies at the same placements.
            m_output.accessPoseLocal()[i] = m_pose[b];
        }
        m_output.getWorldFromModel() = m_worldFromModel;
    }
    // Expects advance() to have filled m_output for the frame. Both halves get the same step,
    // context and output, with postGenerate following preGenerate.
    void drive()
    {
        m_controller->preGenerate(kRagdollBenchStep, m_context, m_output);
        m_controller->postGenerate(kRagdollBenchStep, m_context, m_output);
    }
    // Where each body's bone lies in the world: the chain's model pose placed in the world.
    void boneTargets(std::vector<hkQsTransform>& out) const
    {
        // Walks down the chain keeping a running product, model(i) = model(i - 1) * local(i),
        // which works because each bone's parent is its predecessor. The caller must supply room
        // for 15 transforms.
        hkQsTransform model = m_pose[0];
        for (int i = 0; i < kRagdollBenchBodies; ++i)
        {
            if (i > 0)
            {
                // The product goes into a separate variable so that setMul does not write over an
                // operand it is still reading.
                hkQsTransform next;
                next.setMul(model, m_pose[static_cast<std::size_t>(i)]);
                model = next;
            }
            out[static_cast<std::size_t>(i)].setMul(m_worldFromModel, model);
        }
    }
    hkaRagdollInstance* ragdoll() const { return m_ragdoll; }

private:
    void makeRagdollSkeleton()
    {
        // Sized before the loop takes addresses of the elements, so those addresses stay good.
        m_ragdollBones.resize(kRagdollBenchBodies);
        m_ragdollBonePointers.resize(kRagdollBenchBodies);
        m_ragdollParents.resize(kRagdollBenchBodies);
        m_ragdollReference.resize(kRagdollBenchBodies);
        m_toAnimation.resize(kRagdollBenchBodies);
        m_toRagdoll.resize(kRagdollBenchBodies);
        for (int i = 0; i < kRagdollBenchBodies; ++i)
        {
            auto const b = static_cast<std::size_t>(i);
            m_ragdollBonePointers[b] = &m_ragdollBones[b];
            m_ragdollParents[b] = static_cast<hkInt16>(i - 1);
            m_ragdollReference[b] = m_reference[b];
            // Ragdoll bone i stands for animation bone i. With equal numbers on both sides the
            // entry reads the same in either direction, so the reverse mapper can use a copy of
            // it.
            m_toAnimation[b].m_boneA = static_cast<hkInt16>(i);
            m_toAnimation[b].m_boneB = static_cast<hkInt16>(i);
            m_toRagdoll[b] = m_toAnimation[b];
        }
        // Bones 15 to 21, seven of them, have no body. The list is complete before its address is
        // taken below, since push_back may move the storage.
        for (int i = kRagdollBenchBodies; i < kRagdollBenchBones; ++i)
            m_unmapped.push_back(static_cast<hkInt16>(i));
        m_ragdollSkeleton.m_bones = m_ragdollBonePointers.data();
        m_ragdollSkeleton.m_parentIndices = m_ragdollParents.data();
        m_ragdollSkeleton.m_referencePose = m_ragdollReference.data();
        m_ragdollSkeleton.m_numBones = m_ragdollSkeleton.m_numParentIndices = m_ragdollSkeleton.m_numReferencePose =
            kRagdollBenchBodies;
        m_ragdollToAnimation.m_mapping.m_skeletonA = &m_ragdollSkeleton;
        m_ragdollToAnimation.m_mapping.m_skeletonB = &m_skeleton;
        m_ragdollToAnimation.m_mapping.m_simpleMappings = m_toAnimation.data();
        m_ragdollToAnimation.m_mapping.m_numSimpleMappings = kRagdollBenchBodies;
        m_ragdollToAnimation.m_mapping.m_unmappedBones = m_unmapped.data();
        m_ragdollToAnimation.m_mapping.m_numUnmappedBones = static_cast<int>(m_unmapped.size());
        // The reverse direction lists no unmapped bones: each of the 15 ragdoll bones has a
        // partner.
        m_animationToRagdoll.m_mapping.m_skeletonA = &m_skeleton;
        m_animationToRagdoll.m_mapping.m_skeletonB = &m_ragdollSkeleton;
        m_animationToRagdoll.m_mapping.m_simpleMappings = m_toRagdoll.data();
        m_animationToRagdoll.m_mapping.m_numSimpleMappings = kRagdollBenchBodies;
    }

    // Keyframed balls on the ragdoll's bones, each joined to the one before.
    hkaRagdollInstance* makeRagdoll()
    {
        std::vector<hkQsTransform> targets(kRagdollBenchBodies);
        // Starts the bodies at the bones' current places, so the first frame does not have to pull
        // them across the world.
        boneTargets(targets);
        std::vector<hkpRigidBody*> bodies;
        std::vector<hkpConstraintInstance*> joints;
        for (int i = 0; i < kRagdollBenchBodies; ++i)
        {
            hkpRigidBodyCinfo body;
            // Balls of radius 0.08 on bones 0.2 apart leave 0.04 between neighbours, so they do
            // not overlap at the start.
            body.m_shape = new hkpSphereShape(0.08f);
            body.m_position = targets[static_cast<std::size_t>(i)].m_translation;
            body.m_motionType = hkpMotion::MOTION_KEYFRAMED;
            bodies.push_back(new hkpRigidBody(body));
            // The body holds its own reference to the shape by now; this gives up the one from
            // new, so the shape goes when its body does.
            body.m_shape->removeReference();
            // The first body has no predecessor to be joined to, so 15 bodies get 14 joints.
            if (i == 0)
                continue;
            auto* data = new hkpRagdollConstraintData();
            // The pivot is the later body's own position, given in world space together with two
            // perpendicular axes.
            data->setInWorldSpace(bodies[static_cast<std::size_t>(i) - 1]->getTransform(), bodies.back()->getTransform(),
                                  body.m_position, {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
            joints.push_back(new hkpConstraintInstance(bodies[static_cast<std::size_t>(i) - 1], bodies.back(), data));
            data->removeReference();
        }
        auto* made = new hkaRagdollInstance(bodies, joints, &m_ragdollSkeleton);
        // Done after the instance is built, so that it has taken its references; released earlier,
        // the joints and bodies would be destroyed before it could hold them.
        for (hkpConstraintInstance* joint : joints)
            joint->removeReference();
        for (hkpRigidBody* body : bodies)
            body->removeReference();
        return made;
    }

    std::vector<std::string> m_names;
    std::vector<hkaBone> m_bones;
    std::vector<hkaBone*> m_bonePointers;
    std::vector<hkInt16> m_parents;
    std::vector<hkQsTransform> m_reference;
    std::vector<hkQsTransform> m_pose;
    hkaSkeleton m_skeleton;
    std::vector<hkaBone> m_ragdollBones;
    std::vector<hkaBone*> m_ragdollBonePointers;
    std::vector<hkInt16> m_ragdollParents;
    std::vector<hkQsTransform> m_ragdollReference;
    std::vector<hkaSkeletonMapperData::SimpleMapping> m_toAnimation;
    std::vector<hkaSkeletonMapperData::SimpleMapping> m_toRagdoll;
    std::vector<hkInt16> m_unmapped;
    hkaSkeleton m_ragdollSkeleton;
    hkaSkeletonMapper m_ragdollToAnimation;
    hkaSkeletonMapper m_animationToRagdoll;
    hkbCharacterSetup m_setup;
    hkQsTransform m_worldFromModel;
    hkbEventQueue m_queue;
    hkbContext m_context;
    hkbGeneratorOutput m_output;
    // Holds the reference made by new in makeRagdoll(); the destructor gives it up.
    hkaRagdollInstance* m_ragdoll = nullptr;
    ZKRagdollController* m_controller = nullptr;
};

struct RagdollBenchHerd
{
    RagdollBenchHerd()
    {
        hkpWorldCinfo info;
        // Without gravity the bodies are moved by the keyframing alone.
        info.m_gravity = {0.0f, 0.0f, 0.0f, 0.0f};
        world = new hkpWorld(info);
        // The animals stand 3.0 apart along x, from 0 to 57, which keeps one chain's bodies clear
        // of the next.
        for (int i = 0; i < kRagdollBenchAnimals; ++i)
            animals.push_back(std::make_unique<RagdollBenchAnimal>(world, 3.0f * static_cast<hkReal>(i)));
    }
    ~RagdollBenchHerd()
    {
        // Members are destroyed after this body has run, so without the explicit clear the animals
        // would release their bodies after the world had been given up.
        animals.clear();
        world->removeReference();
    }
    RagdollBenchHerd(RagdollBenchHerd const&) = delete;
    RagdollBenchHerd& operator=(RagdollBenchHerd const&) = delete;

    hkpWorld* world = nullptr;
    std::vector<std::unique_ptr<RagdollBenchAnimal>> animals;
};

void RagdollBenchCount(benchmark::State& state, long allocations, long iterations)
{
    // The test covers a run that ended without iterations, which would otherwise divide by zero.
    // 600 allocations in 300 iterations give 2.
    state.counters["allocations/iteration"] = iterations > 0 ? static_cast<double>(allocations) / iterations : 0.0;
}
} // namespace

// The controller's frame for the herd; the first frames (adding the ragdolls to the world, taking the
// rigid-body controllers and the lists' capacity) run before the measurement.
static void BM_RagdollControllerFrame(benchmark::State& state)
{
    RagdollBenchHerd herd;
    int frame = 0;
    // The counter is declared outside the loop so that the measured frames carry on from 3 and the
    // motion continues without a jump.
    for (; frame < 3; ++frame)
        for (auto const& animal : herd.animals)
        {
            animal->advance(frame);
            animal->drive();
        }
    long allocations = 0;
    long iterations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (auto const& animal : herd.animals)
            animal->advance(frame);
        ++frame;
        state.ResumeTiming();
        // The counter is read right before and after the drive loop, which leaves allocations by
        // advance() or by the timing calls out of the total.
        long const before = gBenchNewCount;
        for (auto const& animal : herd.animals)
            animal->drive();
        allocations += gBenchNewCount - before;
        ++iterations;
    }
    RagdollBenchCount(state, allocations, iterations);
}
BENCHMARK(BM_RagdollControllerFrame)->Unit(benchmark::kMicrosecond);

// The same 300 bodies hard-keyframed toward the same bone placements, without the controller.
static void BM_PlainHardKeyFrames(benchmark::State& state)
{
    RagdollBenchHerd herd;
    // Sized once for 20 animals of 15 bodies, so that boneTargets() writes in place and the loop
    // does not allocate for it.
    std::vector<std::vector<hkQsTransform>> targets(herd.animals.size(),
                                                    std::vector<hkQsTransform>(kRagdollBenchBodies));
    int frame = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (std::size_t a = 0; a < herd.animals.size(); ++a)
        {
            // The pose must be advanced before the targets are taken, since they are computed from
            // it.
            herd.animals[a]->advance(frame);
            herd.animals[a]->boneTargets(targets[a]);
        }
        ++frame;
        state.ResumeTiming();
        // Passes the inverse of the step, about 30 per second. Body i belongs to ragdoll bone i,
        // the same index under which its target was stored.
        for (std::size_t a = 0; a < herd.animals.size(); ++a)
            for (int i = 0; i < kRagdollBenchBodies; ++i)
                hkpKeyFrameUtility::applyHardKeyFrame(targets[a][static_cast<std::size_t>(i)].m_translation,
                                                      targets[a][static_cast<std::size_t>(i)].m_rotation,
                                                      1.0f / kRagdollBenchStep,
                                                      herd.animals[a]->ragdoll()->getRigidBodyOfBone(i));
    }
}
BENCHMARK(BM_PlainHardKeyFrames)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
