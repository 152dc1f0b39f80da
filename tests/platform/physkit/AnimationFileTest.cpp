/*
 * Feeds animation XML held in memory to the kit loader and checks both what it builds and how it
 * refuses bad input. One authored text with two clips is the base for all the tests but the
 * nesting check. It is loaded whole and compared field by field, then damaged by one replacement
 * at a time, then cut short at many lengths. A refused load has to return null and leave exactly
 * one message in the report collector, which must be alive before the load starts.
 */
#include "SceneFileTestSupport.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaAnnotationTrack.h"
#include "physkit/hkRootLevelContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Copies the characters alone, with no terminating zero, so the loader has to respect the length
// it is given.
std::vector<std::uint8_t> animationFileTestBytes(std::string const& text)
{
    return {text.begin(), text.end()};
}

// The damage cases search this text for exact fragments and change the first match, so edits here
// can break or redirect them. For example, version="1" skips the XML declaration, which reads
// version="1.0", and lands on the root element.
std::string const kAnimationFileTestText = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- two clips -->
<animations version="1">
  <animation name="ELE_Walk" skeleton="Elephant" bones="3" duration="1.5" floatSlots="2">
    <track bone="2">
      <key time="0" t="1 2 3" r="0 0 0 2"/>
      <key time="1.5" t="4 5 6" r="0 1 0 0" s="2 2 2"/>
    </track>
    <float slot="1"><key time="0.5" value="0.25"/></float>
    <motion><key time="0" t="0 0 0" r="0 0 0 1"/><key time="1.5" t="0 0 2" r="0 0 0 1"/></motion>
    <annotations track="Root">
      <annotation time="0.25" text="SFX_Foot &amp; step"/>
      <annotation time="1" text="SFX_Foot"/>
    </annotations>
  </animation>
  <animation name="ELE_Nod" bones="1" duration="0" blend="additive"/>
</animations>
)";

// Passes a null root on as a null container, so a failed load ends in the caller's assertion and
// not in a crash.
hkaAnimationContainer* animationFileTestContainer(hkRootLevelContainer* root)
{
    return root ? static_cast<hkaAnimationContainer*>(root->findObjectByType("hkaAnimationContainer"))
                : nullptr;
}
} // namespace

TEST(AnimationFileTest, AuthoredTextLoadsAsAuthored)
{
    KitReports reports;
    hkLoader loader;
    // The text is preceded by a UTF-8 byte order mark and two spaces, which the loader must skip
    // without a report.
    hkaAnimationContainer* container = animationFileTestContainer(
        loadBytes(loader, animationFileTestBytes("\xEF\xBB\xBF  " + kAnimationFileTestText)));
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(reports.messages.empty());
    ASSERT_EQ(container->m_numAnimations, 2);
    ASSERT_EQ(container->m_numBindings, 2);
    hkaAnimation const& walk = *container->m_animations[0];
    hkaAnimationBinding const& binding = *container->m_bindings[0];
    EXPECT_STREQ(walk.m_name, "ELE_Walk");
    EXPECT_EQ(walk.m_duration, 1.5f);
    EXPECT_EQ(binding.m_animation, &walk);
    EXPECT_STREQ(binding.m_originalSkeletonName, "Elephant");
    EXPECT_EQ(binding.m_numberOfSkeletonBones, 3);
    ASSERT_EQ(binding.m_numTransformTrackToBoneIndices, 1);
    // Track 0 drives bone 2: tracks are numbered by their place in the file and the binding holds
    // the bone.
    EXPECT_EQ(binding.m_transformTrackToBoneIndices[0], 2);
    ASSERT_EQ(walk.m_numberOfTransformTracks, 1);
    hkaAnimation::TransformTrack const& track = walk.m_transformTracks[0];
    ASSERT_EQ(track.m_numKeys, 2);
    EXPECT_EQ(track.m_times[1], 1.5f);
    EXPECT_EQ(track.m_keys[0].m_translation.z, 3.0f);
    EXPECT_EQ(track.m_keys[0].m_rotation.m_vec.w, 1.0f); // normalised
    // The first key has no s attribute, so its scale falls back to 1; the second gives 2 2 2.
    EXPECT_EQ(track.m_keys[0].m_scale.x, 1.0f);
    EXPECT_EQ(track.m_keys[1].m_scale.y, 2.0f);
    EXPECT_EQ(binding.m_floatTrackToFloatSlotIndices[0], 1);
    // The track's single key lies at 0.5, so sampling at 1.0 shows that its value holds after the
    // last key.
    EXPECT_EQ(walk.sampleFloatTrack(0, 1.0f), 0.25f);
    ASSERT_EQ(walk.m_numAnnotationTracks, 1);
    hkaAnnotationTrack const& notes = walk.m_annotationTracks[0];
    EXPECT_STREQ(notes.m_trackName, "Root");
    ASSERT_EQ(notes.m_numAnnotations, 2);
    EXPECT_EQ(notes.m_annotations[0].m_time, 0.25f);
    EXPECT_STREQ(notes.m_annotations[0].m_text, "SFX_Foot & step");
    EXPECT_EQ(container->m_bindings[1]->m_blendHint, hkaAnimationBinding::ADDITIVE);
    EXPECT_EQ(container->m_animations[1]->m_numberOfTransformTracks, 0);
    // The second clip names no skeleton, which is kept as null and not as an empty string.
    EXPECT_EQ(container->m_bindings[1]->m_originalSkeletonName, nullptr);
    hkQsTransform moved;
    // Halfway between the motion keys, 0.75 of 1.5, z lies halfway from 0 to 2, which is 1.
    walk.sampleExtractedMotion(0.75f, moved);
    EXPECT_EQ(moved.m_translation.z, 1.0f) << "the clip's motion of the character";
    EXPECT_EQ(container->m_animations[1]->m_extractedMotion, nullptr);
}

TEST(AnimationFileTest, DamagedFilesFailWithOneReport)
{
    // An empty "from" replaces the whole file with "to"; otherwise the first match is replaced.
    // Several rows sit right on a limit: with 3 bones the valid indices are 0 to 2, so bone 3
    // fails, and with 2 float slots slot 2 fails. A second key at time 0 equals the first one's
    // time, so equal times are refused as well as falling ones.
    struct Case
    {
        char const* what;
        std::string from;
        std::string to;
        char const* report;
    } const cases[] = {
        {"newer version", R"(version="1")", R"(version="2")", "version"},
        {"other root", "", R"(<clips version="1"/>)", "not an animation file"},
        {"unclosed", "</animations>", "", "ends inside an element"},
        {"mismatched", "</track>", "</trak>", "does not match"},
        {"text in an element", "<track bone=\"2\">", "<track bone=\"2\">x", "text inside"},
        {"unknown entity", "&amp;", "&nbsp;", "unknown entity"},
        {"unknown element", "<float slot", "<floats/><float slot", "unknown element"},
        {"unknown attribute", "floatSlots=\"2\"", "floatSlots=\"2\" speed=\"1\"", "unknown attribute"},
        {"no name", "name=\"ELE_Walk\"", "", "no \"name\""},
        {"bone outside the skeleton", "bone=\"2\"", "bone=\"3\"", "\"bone\""},
        {"negative bone", "bone=\"2\"", "bone=\"-1\"", "\"bone\""},
        {"too many bones", "bones=\"3\"", "bones=\"40000\"", "\"bones\""},
        {"slot outside the slots", "slot=\"1\"", "slot=\"2\"", "\"slot\""},
        {"negative duration", "duration=\"1.5\"", "duration=\"-1\"", "negative duration"},
        {"infinite duration", "duration=\"1.5\"", "duration=\"inf\"", "finite"},
        {"key after the end", "time=\"1.5\" t", "time=\"1.6\" t", "outside the clip"},
        {"key times that fall", "time=\"1.5\" t", "time=\"0\" t", "do not ascend"},
        {"not a number", "t=\"4 5 6\"", "t=\"4 x 6\"", "finite"},
        {"nan", "t=\"4 5 6\"", "t=\"4 nan 6\"", "finite"},
        {"too few numbers", "t=\"1 2 3\"", "t=\"1 2\"", "finite"},
        {"too many numbers", "t=\"1 2 3\"", "t=\"1 2 3 4\"", "too many"},
        {"rotation of no length", "r=\"0 1 0 0\"", "r=\"0 0 0 0\"", "no length"},
        {"a track twice", "<float slot",
         "<track bone=\"2\"><key time=\"0\" t=\"0 0 0\" r=\"0 0 0 1\"/></track><float slot", "second track"},
        {"track without keys", "<float slot", "<track bone=\"0\"/><float slot", "without keys"},
        {"a second motion", "<annotations", "<motion><key time=\"0\" t=\"0 0 0\" r=\"0 0 0 1\"/></motion><annotations",
         "second motion"},
        {"motion without keys", "<motion><key time=\"0\" t=\"0 0 0\" r=\"0 0 0 1\"/><key time=\"1.5\" t=\"0 0 2\" r=\"0 0 0 1\"/></motion>",
         "<motion/>", "without keys"},
        {"motion of a bone", "<motion>", "<motion bone=\"1\">", "unknown attribute"},
        {"annotations going back", "time=\"1\" text", "time=\"0.1\" text", "go back"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string text = c.to;
        if (!c.from.empty())
        {
            // Starts again from the intact text, so damage doesn't pile up from case to case.
            text = kAnimationFileTestText;
            std::size_t const at = text.find(c.from);
            // Without this check a fragment that no longer occurs in the text would make replace
            // throw instead of naming the case.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, c.from.size(), c.to);
        }
        KitReports reports;
        hkLoader loader;
        EXPECT_EQ(loadBytes(loader, animationFileTestBytes(text)), nullptr);
        // One message means the loader stops at the first fault and adds no follow-up errors. It
        // is fatal because the next line reads message 0.
        ASSERT_EQ(reports.messages.size(), 1u);
        EXPECT_NE(reports.messages[0].find(c.report), std::string::npos) << reports.messages[0];
    }
}

TEST(AnimationFileTest, DeepNestingAndEveryTruncationFailCleanly)
{
    // Forty open elements with an unknown name and no closing tags. The expected report is about
    // depth, so that limit has to be met before the other two faults are reported.
    std::string deep = "<animations version=\"1\">";
    for (int i = 0; i < 40; ++i)
        deep += "<a>";
    KitReports reports;
    hkLoader loader;
    EXPECT_EQ(loadBytes(loader, animationFileTestBytes(deep)), nullptr);
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_NE(reports.messages[0].find("nested too deeply"), std::string::npos) << reports.messages[0];

    // Every cut of the file before its root closes is refused with one report.
    std::size_t const end = kAnimationFileTestText.rfind('>');
    // Steps of 7 sample the lengths 1, 8, 15 and so on. The last ">" is at index end, so even the
    // longest cut lacks the end of the closing root tag.
    for (std::size_t length = 1; length < end; length += 7)
    {
        // A collector for each cut, so that its count of one covers this load alone.
        KitReports cut;
        EXPECT_EQ(loadBytes(loader, animationFileTestBytes(kAnimationFileTestText.substr(0, length))),
                  nullptr)
            << length;
        EXPECT_EQ(cut.messages.size(), 1u) << length;
    }
}
