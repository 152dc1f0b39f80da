/*
 * Moves a local time through the clip, raises the triggers it crosses and samples the pose and
 * extracted motion there. update cuts a step into passes that end where the clip loops or turns.
 * advancePass adds each finished pass's motion to m_stepMotion and notes in m_stepFrom where the
 * next begins; generate adds the part from there to the current time. generate changes none of
 * this state, so its result depends on the latest update or setLocalTime.
 */
#include "behaviour/hkbClipGenerator.h"

#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbNodeCloneMap.h"

#include <algorithm>

hkbClipGenerator::~hkbClipGenerator()
{
    if (m_control)
        m_control->removeReference();
}

void hkbClipGenerator::setAnimationControl(hkaDefaultAnimationControl* control)
{
    // The new control gains its reference first, so passing the one already held does not release
    // it.
    if (control)
        control->addReference();
    if (m_control)
        m_control->removeReference();
    m_control = control;
}

hkbClipGenerator* hkbClipGenerator::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new hkbClipGenerator();
    copy->m_animationName = m_animationName;
    copy->m_mode = m_mode;
    copy->m_playbackSpeed = m_playbackSpeed;
    copy->m_triggers = m_triggers;
    // The copy shares this control under a reference of its own. Local time, direction and step
    // motion are not copied.
    copy->setAnimationControl(m_control);
    return copy;
}

hkaAnimationBinding const* hkbClipGenerator::playedBinding() const
{
    if (!m_control || !m_control->getAnimationBinding() || !m_control->getAnimationBinding()->m_animation)
        return nullptr;
    return m_control->getAnimationBinding();
}

hkReal hkbClipGenerator::getDurationLocalTime() const
{
    return playedBinding() ? playedBinding()->m_animation->m_duration : 0.0f;
}

bool hkbClipGenerator::isValid(char const*& errorString) const
{
    errorString = findInvalidity();
    return errorString == nullptr;
}

char const* hkbClipGenerator::findInvalidity() const
{
    if (!playedBinding())
        return "clip generator has no animation control with a clip";
    return nullptr;
}

void hkbClipGenerator::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_localTime = 0.0f;
    m_backwards = false;
    // Lets a trigger at time 0 fire in the first update; raiseTriggers otherwise leaves out the
    // time it starts from.
    m_atPassStart = true;
    m_stepMotion.setIdentity();
    m_stepFrom = 0.0f;
}

void hkbClipGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    hkReal const duration = getDurationLocalTime();
    hkReal remaining = timestep * m_playbackSpeed;
    // Reset before the early return, so an update that does not advance yields no motion instead
    // of repeating the last step's.
    m_stepMotion.setIdentity();
    m_stepFrom = m_localTime;
    // A zero or negative step does not move the clip; a negative speed does not play it backwards.
    if (m_mode == MODE_USER_CONTROLLED || duration <= 0.0f || !(remaining > 0.0f))
        return;
    // Looping a clip of length 1 from 0.75 by 0.5, the first pass uses 0.25 and wraps to 0, and
    // the second ends at 0.25.
    for (int pass = 0; pass < kMaxPassesPerUpdate && remaining > 0.0f; ++pass)
        remaining = advancePass(remaining, duration, queue);
}

hkReal hkbClipGenerator::advancePass(hkReal remaining, hkReal duration, hkbEventQueue& queue)
{
    hkReal const room = m_backwards ? m_localTime : duration - m_localTime;
    hkReal const step = std::min(remaining, room);
    hkReal const from = m_localTime;
    m_localTime = m_backwards ? m_localTime - step : m_localTime + step;
    raiseTriggers(from, m_localTime, queue);
    m_atPassStart = false;
    // A step that exactly fills the room goes on to the turn below, so a looping clip landing on
    // its end is already back at 0 when the update finishes.
    if (step < room)
        return 0.0f;
    if (m_mode == MODE_LOOPING || m_mode == MODE_PING_PONG)
    {
        // The pass ends at a turn: its motion joins the step's before the time jumps or turns back.
        hkQsTransform pass;
        // Must run before the switch below, while m_localTime still holds the end of the pass.
        motionBetween(m_stepFrom, m_localTime, pass);
        hkQsTransform const before = m_stepMotion;
        m_stepMotion.setMul(before, pass);
        m_stepFrom = m_mode == MODE_LOOPING ? 0.0f : m_localTime;
    }
    switch (m_mode)
    {
    case MODE_LOOPING:
        m_localTime = 0.0f;
        m_atPassStart = true;
        break;
    case MODE_PING_PONG:
        m_backwards = !m_backwards;
        break;
    default:
        // A single play stays at its end. Later updates have no room left, so they neither move
        // nor raise its triggers again.
        return 0.0f;
    }
    return remaining - step;
}

void hkbClipGenerator::raiseTriggers(hkReal from, hkReal to, hkbEventQueue& queue) const
{
    for (Trigger const& trigger : m_triggers)
    {
        hkReal const t = trigger.m_localTime;
        bool const atStart = m_atPassStart && t == from;
        // The start is left out and the end included, so a trigger where one step ends and the
        // next begins fires once. Going from 0.2 to 0.5 raises one at 0.5; going on from 0.5 does
        // not. The same holds at a ping-pong turn.
        bool const passed = from < to ? (t > from && t <= to) : (t < from && t >= to);
        // Triggers crossed in the same pass are queued in list order, not by time.
        if (atStart || passed)
            queue.enqueue(trigger.m_eventId);
    }
}

void hkbClipGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(childOutputs);
    if (!playedBinding())
        return;
    // Sampled from the clip itself: the control wraps a time at the clip's end back to its start,
    // where a single play holds its last frame.
    hkaAnimationBinding const& binding = *playedBinding();
    hkReal const time = std::clamp(m_localTime + timeOffset, 0.0f, getDurationLocalTime());
    // Only tracks that have both a bone index and data in the animation can be sampled.
    int const tracks = std::min(binding.m_numTransformTrackToBoneIndices, binding.m_animation->m_numberOfTransformTracks);
    for (int track = 0; track < tracks; ++track)
    {
        int const bone = binding.m_transformTrackToBoneIndices[track];
        if (bone >= 0 && bone < output.getNumPoseLocal())
            binding.m_animation->sampleTransformTrack(track, time, output.accessPoseLocal()[bone]);
    }
    output.setTrackWeight(hkbGeneratorOutput::TRACK_POSE, 1.0f);
    if (!binding.m_animation->m_extractedMotion)
        return;
    hkQsTransform pass;
    motionBetween(m_stepFrom, time, pass);
    hkQsTransform step;
    // Whole passes finished in this update come first, then the part of the latest pass up to the
    // sampled time.
    step.setMul(m_stepMotion, pass);
    // The step starts from where the character stands now; without a character it starts from the
    // transform already in the output. Only the output is written.
    hkQsTransform const from = context.m_character ? context.m_character->getWorldFromModel() : output.getWorldFromModel();
    output.getWorldFromModel().setMul(from, step);
    output.setTrackWeight(hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL, 1.0f);
}

void hkbClipGenerator::motionBetween(hkReal from, hkReal to, hkQsTransform& out) const
{
    // Needs a played binding. generate checks for one, and advancePass runs only with a positive
    // duration, which implies one.
    hkaAnimation const& animation = *playedBinding()->m_animation;
    hkQsTransform start;
    hkQsTransform end;
    animation.sampleExtractedMotion(from, start);
    animation.sampleExtractedMotion(to, end);
    out.setMulInverseMul(start, end);
}

void hkbClipGenerator::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    hkReal const duration = getDurationLocalTime();
    // Cycles per second at normal speed: a clip of 2 seconds gives 0.5. Zero marks a clip without
    // length, which the blender's updateSync skips.
    m_syncInfo.m_baseFrequency = duration > 0.0f ? 1.0f / duration : 0.0f;
    m_syncInfo.m_localTime = m_localTime;
    m_syncInfo.m_playbackSpeed = m_playbackSpeed;
    m_syncInfo.m_isCyclic = m_mode == MODE_LOOPING;
}

void hkbClipGenerator::setLocalTime(hkbContext const& context, hkReal localTime)
{
    static_cast<void>(context);
    m_localTime = std::clamp(localTime, 0.0f, getDurationLocalTime());
    // A jump raises no triggers, not even one exactly at the new time, and the motion reset below
    // keeps the jump from moving the character.
    m_atPassStart = false;
    m_stepMotion.setIdentity();
    m_stepFrom = m_localTime;
}
