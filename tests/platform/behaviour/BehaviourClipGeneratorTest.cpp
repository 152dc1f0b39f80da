/*
 * Plays a clip generator in its different modes and checks the triggers it raises, its local time,
 * the pose it samples and the motion it extracts. Cases build a fresh test clip from a length in
 * seconds and the x at its start, activate the generator, then update it, and generate where a
 * pose or placement is wanted. The tables mix small and large steps, so that wraps and turns fall
 * both between updates and inside a single one.
 */
#include "BehaviourTestClip.h"

#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <gtest/gtest.h>

namespace
{
// Empties the queue, dropping events with other ids as well, so a second count on the same queue
// gives 0.
int clipTestCountEvents(hkbEventQueue& queue, hkInt32 id)
{
    int count = 0;
    hkbEvent event;
    while (queue.dequeue(event))
        count += event.getId() == id ? 1 : 0;
    return count;
}
} // namespace

TEST(BehaviourClipGeneratorTest, RaisesTriggersOncePerPassWhateverTheStep)
{
    // Looping for 2 s passes 0.3 twice, in eight steps or in one, and 2.5 s passes it at 0.3, 1.3
    // and 2.3. Single play runs for 3 s but passes once. Ping-pong passes at 0.3 going forward and
    // at 1.7 coming back, so one step of 1.8 already gives 2. The user-controlled mode raises
    // none.
    struct Case
    {
        hkbClipGenerator::PlaybackMode mode;
        hkReal step;
        int steps;
        int expected;
    } const cases[] = {
        {hkbClipGenerator::MODE_LOOPING, 0.25f, 8, 2},     {hkbClipGenerator::MODE_LOOPING, 2.0f, 1, 2},
        {hkbClipGenerator::MODE_LOOPING, 0.1f, 25, 3},     {hkbClipGenerator::MODE_SINGLE_PLAY, 0.25f, 12, 1},
        {hkbClipGenerator::MODE_PING_PONG, 0.25f, 8, 2},   {hkbClipGenerator::MODE_PING_PONG, 1.8f, 1, 2},
        {hkbClipGenerator::MODE_USER_CONTROLLED, 0.5f, 4, 0},
    };
    for (Case const& c : cases)
    {
        BehaviourTestClip clip(1.0f, 0.0f);
        clip.generator->m_mode = c.mode;
        clip.generator->m_triggers = {{0.3f, 5}};
        hkbContext context;
        hkbEventQueue queue;
        clip.generator->activate(context);
        for (int i = 0; i < c.steps; ++i)
            clip.generator->update(context, c.step, queue);
        EXPECT_EQ(clipTestCountEvents(queue, 5), c.expected) << c.mode << " " << c.step;
    }
}

TEST(BehaviourClipGeneratorTest, TriggersAtTheClipsEndsFireOncePerLoop)
{
    BehaviourTestClip clip(1.0f, 0.0f);
    // The end of one loop and the start of the next fall on the same moment, and neither trigger
    // may be doubled or lost there: 12 steps of 0.25 make three loops, with three events each.
    clip.generator->m_triggers = {{0.0f, 1}, {1.0f, 2}};
    hkbContext context;
    hkbEventQueue queue;
    clip.generator->activate(context);
    for (int i = 0; i < 12; ++i)
        clip.generator->update(context, 0.25f, queue);
    int starts = 0;
    int ends = 0;
    hkbEvent event;
    // Ids 1 and 2 are the only ones raised, so whatever is not a start is an end.
    while (queue.dequeue(event))
        (event.getId() == 1 ? starts : ends) += 1;
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
}

TEST(BehaviourClipGeneratorTest, PlaysModesAndSamplesItsClipAtTheLocalTime)
{
    // On a clip of 2 s, 2.5 s played wraps to 0.5 when looping, holds at 2 in single play, and in
    // ping-pong is 0.5 back from the end, at 1.5. Ping-pong repeats every 4 s, so 5 s stands at 1.
    struct Case
    {
        hkbClipGenerator::PlaybackMode mode;
        hkReal played;
        hkReal localTime;
    } const cases[] = {
        {hkbClipGenerator::MODE_LOOPING, 2.5f, 0.5f},    {hkbClipGenerator::MODE_SINGLE_PLAY, 2.5f, 2.0f},
        {hkbClipGenerator::MODE_PING_PONG, 2.5f, 1.5f},  {hkbClipGenerator::MODE_PING_PONG, 5.0f, 1.0f},
        {hkbClipGenerator::MODE_PING_PONG, 0.5f, 0.5f},
    };
    for (Case const& c : cases)
    {
        BehaviourTestClip clip(2.0f, 10.0f);
        clip.generator->m_mode = c.mode;
        hkbContext context;
        hkbEventQueue queue;
        clip.generator->activate(context);
        // The small margin keeps a rounding error from adding a step.
        for (hkReal played = 0.0f; played < c.played - 1e-4f; played += 0.25f)
            clip.generator->update(context, 0.25f, queue);
        EXPECT_NEAR(clip.generator->getLocalTime(), c.localTime, 1e-4f) << c.mode << " " << c.played;

        hkbGeneratorOutput output(1);
        clip.generator->generate(context, nullptr, output, 0.0f);
        // The clip starts at x = 10 and moves one unit a second, so the sample shows the local
        // time directly.
        EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 10.0f + c.localTime, 1e-4f);
        EXPECT_FLOAT_EQ(output.getTrackWeight(hkbGeneratorOutput::TRACK_POSE), 1.0f);
    }
    BehaviourTestClip clip(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(clip.generator->getDurationLocalTime(), 2.0f);
    // With no clip to play the length is 0, and the validity check has to give a reason.
    hkbClipGenerator empty;
    EXPECT_FLOAT_EQ(empty.getDurationLocalTime(), 0.0f);
    char const* reason = nullptr;
    EXPECT_FALSE(empty.isValid(reason));
    EXPECT_NE(reason, nullptr);
}

TEST(BehaviourClipGeneratorTest, ExtractedMotionCarriesTheCharacterOverLoopsAndTurns)
{
    // A clip of 2 s whose motion carries the character 4 m along x; each update's motion is added to
    // where the output's placement stands, across the clip's wraps and turns.
    struct Case
    {
        hkbClipGenerator::PlaybackMode mode;
        hkReal step;
        hkReal moved;
    } const cases[] = {
        {hkbClipGenerator::MODE_LOOPING, 0.5f, 1.0f},      {hkbClipGenerator::MODE_LOOPING, 3.0f, 6.0f},
        {hkbClipGenerator::MODE_LOOPING, 2.0f, 4.0f},      {hkbClipGenerator::MODE_SINGLE_PLAY, 3.0f, 4.0f},
        {hkbClipGenerator::MODE_PING_PONG, 3.0f, 2.0f},
    };
    for (Case const& c : cases)
    {
        BehaviourTestClip clip(2.0f, 0.0f);
        hkQsTransform motionKeys[2];
        motionKeys[1].m_translation.x = 4.0f;
        hkaAnimation::TransformTrack motion{clip.times, motionKeys, 2};
        clip.clip.m_extractedMotion = &motion;
        clip.generator->m_mode = c.mode;
        hkbContext context;
        hkbEventQueue queue;
        clip.generator->activate(context);
        clip.generator->update(context, c.step, queue);
        hkbGeneratorOutput output(1);
        // Starting from 1 instead of 0 tells adding the motion from overwriting the placement.
        output.getWorldFromModel().m_translation = {1.0f, 0.0f, 0.0f, 0.0f};
        clip.generator->generate(context, nullptr, output, 0.0f);
        EXPECT_NEAR(output.getWorldFromModel().m_translation.x, 1.0f + c.moved, 1e-4f) << c.mode << " " << c.step;
        EXPECT_FLOAT_EQ(output.getTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL), 1.0f);
    }
    // A clip in place leaves the placement out.
    BehaviourTestClip still(2.0f, 0.0f);
    hkbContext context;
    hkbGeneratorOutput output(1);
    still.generator->activate(context);
    still.generator->generate(context, nullptr, output, 0.0f);
    EXPECT_FLOAT_EQ(output.getTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL), 0.0f);
}
