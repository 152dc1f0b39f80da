// The tapir's clips and rig on the baked sample disc, loaded through the kit loader.
#include "SceneFileTestSupport.h"

#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaAnnotationTrack.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animkit/hkaSkeletonUtils.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Ends in a slash because the tests append relative paths directly, such as
// "Animation/Walk/00_Retail/Tapir_Walk_Loop.xml".
std::string const kAnimalClipsFolder = std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/Animals/Tapir/";
} // namespace

// Loads one file per table row with a new loader and a new report collector, so a message raised
// by one clip can't be counted against the next.
TEST(AnimalClipsSampleDiscTest, EveryClipLoadsWithItsNameDurationAndBones)
{
    // The category is a folder and the name serves twice, as the file's stem and as the animation
    // name expected inside it. A renamed clip therefore needs its file and its content changed
    // together.
    struct Clip
    {
        char const* category;
        char const* name;
        float duration;
        int tracks;
    } const clips[] = {
        {"Idle", "Tapir_Idle_Loop", 2.0f, 2},    {"Walk", "Tapir_Walk_Loop", 1.2f, 4},
        {"Run", "Tapir_Run_Loop", 0.6f, 5},      {"Eat", "Tapir_Eat_Grass", 2.5f, 2},
        {"Drink", "Tapir_Drink_Water", 3.0f, 2}, {"Sleep", "Tapir_Sleep_Loop", 4.0f, 2},
        {"Happy", "Tapir_Happy_Jump", 1.0f, 2},  {"Groom", "Tapir_Groom_Reaction", 1.5f, 2},
        {"Idle", "Tapir_Idle_Tired", 2.0f, 2},
    };
    for (Clip const& c : clips)
    {
        SCOPED_TRACE(c.name);
        // Must exist before the load, since it gathers the messages that loading raises.
        KitReports reports;
        hkLoader loader;
        std::string const path =
            kAnimalClipsFolder + "Animation/" + c.category + "/00_Retail/" + c.name + ".xml";
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(path));
        // A fatal check returns from the whole test, so the first clip that fails to load leaves
        // the later rows unchecked. The path in the message tells which file it was.
        ASSERT_NE(root, nullptr) << path;
        EXPECT_TRUE(reports.messages.empty());
        // The cast is unchecked, so the type string and the cast target have to name the same
        // type.
        auto* container =
            static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->m_numAnimations, 1);
        EXPECT_STREQ(container->m_animations[0]->m_name, c.name);
        // Durations such as 1.2 and 0.6 have no exact binary form, hence the comparison with a
        // small tolerance.
        EXPECT_FLOAT_EQ(container->m_animations[0]->m_duration, c.duration);
        EXPECT_EQ(container->m_animations[0]->m_numberOfTransformTracks, c.tracks);
        // The bone count and skeleton name agree with the rig's first skeleton, checked in the rig
        // test below. A clip animates fewer bones than that: the run has 5 tracks for 22 bones.
        EXPECT_EQ(container->m_bindings[0]->m_numberOfSkeletonBones, 22);
        EXPECT_STREQ(container->m_bindings[0]->m_originalSkeletonName, "Animal");
    }
}

TEST(AnimalClipsSampleDiscTest, TheWalkAndRunCarryFootstepSounds)
{
    for (char const* path :
         {"Animation/Walk/00_Retail/Tapir_Walk_Loop.xml", "Animation/Run/00_Retail/Tapir_Run_Loop.xml"})
    {
        SCOPED_TRACE(path);
        hkLoader loader;
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(kAnimalClipsFolder + path));
        ASSERT_NE(root, nullptr);
        auto* container =
            static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        hkaAnimation const& clip = *container->m_animations[0];
        // Fatal because the loop below indexes tracks 0 and 1 and would otherwise read past a
        // shorter array.
        ASSERT_EQ(clip.m_numAnnotationTracks, 2);
        EXPECT_STREQ(clip.m_annotationTracks[0].m_trackName, "FrontLeftFoot");
        EXPECT_STREQ(clip.m_annotationTracks[1].m_trackName, "FrontRightFoot");
        for (int t = 0; t < 2; ++t)
        {
            ASSERT_EQ(clip.m_annotationTracks[t].m_numAnnotations, 1);
            EXPECT_STREQ(clip.m_annotationTracks[t].m_annotations[0].m_text, "SFX_Footstep");
        }
    }
}

// Works from the loaded objects to their geometry: first the skeletons, then the two mappers, then
// poses sent through each mapper and read back from the ragdoll's bodies.
TEST(AnimalClipsSampleDiscTest, TheRigHoldsBothSkeletonsTheRagdollAndMappersBetweenTheirReferencePoses)
{
    KitReports reports;
    hkLoader loader;
    hkRootLevelContainer* root =
        loadBytes(loader, readFileBytes(kAnimalClipsFolder + "Model/00_Retail/TapirRig.hkx"));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(reports.messages.empty());
    auto* container = static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
    ASSERT_NE(container, nullptr);
    // The order matters from here on: index 0 is taken as the animal and index 1 as the ragdoll.
    ASSERT_EQ(container->m_numSkeletons, 2);
    hkaSkeleton const& animal = *container->m_skeletons[0];
    hkaSkeleton const& ragdoll = *container->m_skeletons[1];
    EXPECT_STREQ(animal.m_name, "Animal");
    EXPECT_EQ(animal.m_numBones, 22);
    EXPECT_STREQ(ragdoll.m_name, "AnimalRagdoll");
    EXPECT_EQ(ragdoll.m_numBones, 10);

    auto* toRagdoll = static_cast<hkaSkeletonMapper*>(root->findObjectByType("hkaSkeletonMapper"));
    ASSERT_NE(toRagdoll, nullptr);
    // Passing the first mapper makes the search go on after it, which is how the second object of
    // the same type is reached.
    auto* toAnimal = static_cast<hkaSkeletonMapper*>(root->findObjectByType("hkaSkeletonMapper", toRagdoll));
    ASSERT_NE(toAnimal, nullptr);
    // Compares addresses, not names: the mapper has to refer to the very skeleton held by the
    // container.
    EXPECT_EQ(toRagdoll->m_mapping.m_skeletonA, &animal);
    EXPECT_EQ(toAnimal->m_mapping.m_skeletonA, &ragdoll);
    EXPECT_EQ(toAnimal->m_mapping.m_numChainMappings, 1);

    // Each skeleton's reference pose maps onto the other's.
    auto referenceModel = [](hkaSkeleton const& skeleton)
    {
        // One transform per bone, because the conversion writes that many. It combines each local
        // transform with its parent's through the parent indices.
        std::vector<hkQsTransform> model(static_cast<std::size_t>(skeleton.m_numBones));
        hkaSkeletonUtils::transformLocalPoseToModelPose(skeleton.m_numBones, skeleton.m_parentIndices,
                                                        skeleton.m_referencePose, model.data());
        return model;
    };
    std::vector<hkQsTransform> const animalModel = referenceModel(animal);
    std::vector<hkQsTransform> const ragdollModel = referenceModel(ragdoll);
    std::vector<hkQsTransform> mapped(ragdollModel.size());
    // The source pose is in model space while the ragdoll's reference pose is passed in local
    // space. The result must agree with the ragdoll's own model pose to within 1e-4.
    toRagdoll->mapPose(animalModel.data(), ragdoll.m_referencePose, mapped.data(),
                       hkaSkeletonMapper::REFERENCE_POSE);
    for (std::size_t bone = 0; bone < mapped.size(); ++bone)
        EXPECT_TRUE(mapped[bone].isApproximatelyEqual(ragdollModel[bone], 1e-4f)) << bone;
    auto* ragdollInstance = static_cast<hkaRagdollInstance*>(root->findObjectByType("hkaRagdollInstance"));
    ASSERT_NE(ragdollInstance, nullptr);
    EXPECT_EQ(ragdollInstance->getSkeleton(), &ragdoll);
    EXPECT_EQ(ragdollInstance->getNumBones(), 10);
    // Ten bodies joined as a tree need one constraint for each body but the root, so 10 - 1 = 9.
    EXPECT_EQ(ragdollInstance->getConstraintArray().size(), 9u);
    EXPECT_FLOAT_EQ(ragdollInstance->getRigidBodyOfBone(0)->getMass(), 40.0f);
    std::vector<hkQsTransform> bodies(10);
    // The default transform stands for the ragdoll's placement in the world, so the poses can be
    // compared with the model pose directly.
    ragdollInstance->getPoseModelSpace(bodies.data(), hkQsTransform());
    for (std::size_t bone = 0; bone < bodies.size(); ++bone)
        EXPECT_TRUE(bodies[bone].isApproximatelyEqual(ragdollModel[bone], 1e-4f)) << bone;
    // Each body is known in the world by its bone's name.
    for (int bone = 0; bone < ragdollInstance->getNumBones(); ++bone)
        EXPECT_STREQ(ragdollInstance->getRigidBodyOfBone(bone)->getName(), ragdoll.m_bones[bone]->m_name) << bone;
    EXPECT_STREQ(ragdollInstance->getRigidBodyOfBone(0)->getName(), "Pelvis");

    // Starts as a copy of the expected pose, which gives the buffer its 22 entries. The mapping
    // back from 10 bones must then leave all of them in place to within 1e-4.
    std::vector<hkQsTransform> back = animalModel;
    toAnimal->mapPose(ragdollModel.data(), animal.m_referencePose, back.data(),
                      hkaSkeletonMapper::CURRENT_POSE);
    for (std::size_t bone = 0; bone < back.size(); ++bone)
        EXPECT_TRUE(back[bone].isApproximatelyEqual(animalModel[bone], 1e-4f)) << bone;
}
