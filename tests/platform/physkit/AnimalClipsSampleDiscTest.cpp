// The tapir's clips and rig on the baked sample disc, loaded through the kit loader.
#include "SceneFileTestSupport.h"

#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaAnnotationTrack.h"
#include "physkit/hkRootLevelContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string const kAnimalClipsFolder = std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/Animals/Tapir/";
} // namespace

TEST(AnimalClipsSampleDiscTest, EveryClipLoadsWithItsNameDurationAndBones)
{
    struct Clip
    {
        char const* category;
        char const* name;
        float duration;
        int tracks;
    } const clips[] = {
        {"Idle", "Tapir_Idle_Loop", 2.0f, 2},      {"Walk", "Tapir_Walk_Loop", 1.2f, 4},
        {"Run", "Tapir_Run_Loop", 0.6f, 5},        {"Eat", "Tapir_Eat_Grass", 2.5f, 2},
        {"Drink", "Tapir_Drink_Water", 3.0f, 2},   {"Sleep", "Tapir_Sleep_Loop", 4.0f, 2},
        {"Happy", "Tapir_Happy_Jump", 1.0f, 2},    {"Groom", "Tapir_Groom_Reaction", 1.5f, 2},
    };
    for (Clip const& c : clips)
    {
        SCOPED_TRACE(c.name);
        KitReports reports;
        hkLoader loader;
        std::string const path = kAnimalClipsFolder + "Animation/" + c.category + "/00_Retail/" + c.name + ".xml";
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(path));
        ASSERT_NE(root, nullptr) << path;
        EXPECT_TRUE(reports.messages.empty());
        auto* container = static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->m_numAnimations, 1);
        EXPECT_STREQ(container->m_animations[0]->m_name, c.name);
        EXPECT_FLOAT_EQ(container->m_animations[0]->m_duration, c.duration);
        EXPECT_EQ(container->m_animations[0]->m_numberOfTransformTracks, c.tracks);
        EXPECT_EQ(container->m_bindings[0]->m_numberOfSkeletonBones, 22);
        EXPECT_STREQ(container->m_bindings[0]->m_originalSkeletonName, "Animal");
    }
}

TEST(AnimalClipsSampleDiscTest, TheWalkAndRunCarryFootstepSounds)
{
    for (char const* path : {"Animation/Walk/00_Retail/Tapir_Walk_Loop.xml", "Animation/Run/00_Retail/Tapir_Run_Loop.xml"})
    {
        SCOPED_TRACE(path);
        hkLoader loader;
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(kAnimalClipsFolder + path));
        ASSERT_NE(root, nullptr);
        auto* container = static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"));
        hkaAnimation const& clip = *container->m_animations[0];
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
