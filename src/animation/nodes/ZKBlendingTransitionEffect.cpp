/*
 * Runs a timed transition between two generators: it keeps the clock, decides how their cycles are
 * matched and works out the blend weight handed to the pose blending. activate captures the start
 * pose and freezes both ends, update advances the time, and updateSync refreshes the sync info and
 * from it the time remaining. generate then turns elapsed and remaining time into a weight. The
 * from- and to-generators may be the same or the former may be absent, in which case just the
 * to-generator is a child.
 */
#include "animation/nodes/ZKBlendingTransitionEffect.h"

#include "animation/nodes/ZKBlendingTransitionEffectUtils.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBlendCurveUtils.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbSyncUtils.h"

#include <algorithm>
#include <cmath>

ZKBlendingTransitionEffect::ZKBlendingTransitionEffect(hkReal duration, hkUint16 flags, hkInt8 endMode)
    : m_duration(duration), m_flags(flags), m_endMode(endMode)
{
}

// Copies settings only: the clock, the cached poses and the two generators are not carried over.
ZKBlendingTransitionEffect* ZKBlendingTransitionEffect::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKBlendingTransitionEffect(m_duration, m_flags, m_endMode);
    copy->setName(getName());
    copy->m_variableBindings = m_variableBindings;
    copy->m_selfTransitionMode = m_selfTransitionMode;
    // The event mode goes with the other settings: a character's copy of the graph behaves as the file says.
    copy->m_eventMode = m_eventMode;
    copy->m_toGeneratorStartTimeFraction = m_toGeneratorStartTimeFraction;
    copy->m_blendCurve = m_blendCurve;
    copy->m_startPositionWS = m_startPositionWS;
    copy->m_startDirectionWS = m_startDirectionWS;
    copy->m_endPositionWS = m_endPositionWS;
    copy->m_endDirectionWS = m_endDirectionWS;
    copy->m_enableInterpolatePosition = m_enableInterpolatePosition;
    copy->m_enableInterpolateDirection = m_enableInterpolateDirection;
    copy->m_isClone = true;
    return copy;
}

// Resets the clock and captures where the character stands and faces; without a character the
// start is the origin facing +z. m_timeRemaining stays 0 until updateSync computes it.
void ZKBlendingTransitionEffect::activate(hkbContext const& context)
{
    m_timeRemaining = 0.0f;
    m_timeInTransition = 0.0f;
    // Noted now and used once by the next updateSync that has a to-generator: a target already
    // active at this point needs the self-transition handling.
    m_applySelfTransition =
        m_toGenerator && context.m_behavior && context.m_behavior->isActiveNode(m_toGenerator);
    m_firstFrameInTransition = true;
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    m_startDirectionWS = forward;
    m_startPositionWS = {0.0f, 0.0f, 0.0f, 0.0f};
    if (context.m_character)
    {
        hkQsTransform const& world = context.m_character->getWorldFromModel();
        m_startDirectionWS = world.m_rotation.rotate(forward);
        hkQsTransform ribcage;
        hkReal scale = 1.0f;
        ZKCommonUtils::modelFromRibcage(context, nullptr, false, ribcage, scale);
        m_startPositionWS = world.transformPosition(ribcage.m_translation);
    }
    // Between exactly opposite directions there is no defined side to turn to, so the start is
    // tilted a little: (0, 0, 1) becomes a vector with a small x part.
    if (std::fabs(ZKNodeMath::dot(m_startDirectionWS, m_endDirectionWS) + 1.0f) < 1e-5f)
    {
        if (std::fabs(m_startDirectionWS.x) < std::fabs(m_startDirectionWS.z))
            m_startDirectionWS.x += kOppositeNudge;
        else
            m_startDirectionWS.z += kOppositeNudge;
    }
    // The start is projected onto the ground plane, as the ribcage lies above it.
    m_startPositionWS.y = 0.0f;
    m_startPositionWS.w = 0.0f;
    m_startDirectionWS.w = 0.0f;
    // preGenerate reads these copies, so writing new start or end values during a transition does
    // not move it.
    m_cachedStartPositionWS = m_startPositionWS;
    m_cachedStartDirectionWS = m_startDirectionWS;
    m_cachedEndPositionWS = m_endPositionWS;
    m_cachedEndDirectionWS = m_endDirectionWS;
}

void ZKBlendingTransitionEffect::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    static_cast<void>(queue);
    m_syncInfo.m_localTime += timestep;
    if (m_syncInfo.m_baseFrequency != 0.0f)
    {
        // Wraps the local time into one cycle: at frequency 0.5 the cycle is 2, so 2.3 becomes
        // 0.3. floor also brings a negative time back into range.
        hkReal const cycle = 1.0f / m_syncInfo.m_baseFrequency;
        m_syncInfo.m_localTime -= std::floor(m_syncInfo.m_localTime / cycle) * cycle;
    }
    m_timeInTransition += timestep;
    m_timeRemaining -= timestep;
}

void ZKBlendingTransitionEffect::deactivate(hkbContext const& context)
{
    // The state machine that runs a clone holds it and lets it go with itself.
    static_cast<void>(context);
}

// m_timeRemaining is 0 right after activate, so without the elapsed-time test a transition would
// count as done before its first step.
bool ZKBlendingTransitionEffect::isDone()
{
    return m_timeInTransition > 0.0f && (m_fromGenerator == m_toGenerator || m_timeRemaining <= 0.0f);
}

// A frequency of zero means no cycle to match, and 1 / frequency would have no value.
bool ZKBlendingTransitionEffect::isSyncable() const
{
    return m_fromGenerator && m_toGenerator && m_fromGenerator->getSyncInfo().m_baseFrequency != 0.0f &&
           m_toGenerator->getSyncInfo().m_baseFrequency != 0.0f;
}

hkbGeneratorSyncInfo const& ZKBlendingTransitionEffect::getFromGeneratorSyncInfo() const
{
    return m_fromGenerator ? m_fromGenerator->getSyncInfo() : m_syncInfo;
}

// Must agree with getChildren, because generate passes this count along with the child outputs.
// Queries without FLAG_ACTIVE_ONLY see no children.
int ZKBlendingTransitionEffect::getNumChildren(int flags) const
{
    if (!(flags & FLAG_ACTIVE_ONLY) || !m_toGenerator)
        return 0;
    return m_fromGenerator && m_fromGenerator != m_toGenerator ? 2 : 1;
}

void ZKBlendingTransitionEffect::getChildren(int flags, ChildrenInfo& info) const
{
    if (!(flags & FLAG_ACTIVE_ONLY) || !m_toGenerator)
        return;
    bool const sync = (m_flags & FLAG_SYNC) != 0;
    if (!m_fromGenerator || m_fromGenerator == m_toGenerator)
    {
        info.add(m_toGenerator);
        return;
    }
    // The to-generator comes first and the from-generator second.
    info.add(m_toGenerator, sync);
    info.add(m_fromGenerator, sync, m_eventMode == EVENT_MODE_IGNORE_FROM_GENERATOR);
}

// Chooses whose timing the transition reports: the to-generator's when it is alone, a match of
// both when syncing is on and both have a cycle, a blank one when syncing is on but one lacks a
// cycle, and otherwise the from-generator's.
void ZKBlendingTransitionEffect::updateSync(hkbContext const& context)
{
    if (!m_toGenerator)
        return;
    if (m_applySelfTransition)
    {
        applySelfTransitionMode(context, m_toGenerator);
        m_applySelfTransition = false;
    }
    if (!m_fromGenerator || m_fromGenerator == m_toGenerator)
    {
        m_syncInfo = m_toGenerator->getSyncInfo();
        m_syncInfo.m_isMirrored = false;
    }
    else
    {
        m_syncInfo.m_isCyclic = false;
        if ((m_flags & FLAG_SYNC) && isSyncable())
            syncWithBothGenerators(context);
        else if (m_flags & FLAG_SYNC)
            m_syncInfo = hkbGeneratorSyncInfo{};
        else
        {
            m_syncInfo = m_fromGenerator->getSyncInfo();
            m_syncInfo.m_isMirrored = false;
            hkReal const toFrequency = m_toGenerator->getSyncInfo().m_baseFrequency;
            // The fraction is of the to-generator's cycle.
            if (hasToGeneratorBeenActivatedInThisFrame() && m_toGeneratorStartTimeFraction != 0.0f &&
                toFrequency != 0.0f && context.m_behavior)
                context.m_behavior->setActiveGeneratorLocalTime(context, m_toGenerator,
                                                                m_toGeneratorStartTimeFraction / toFrequency);
        }
    }
    // Has to come last, since the time to the end of the cycle is read from the sync info set
    // above.
    updateTimeRemaining(m_duration, m_syncInfo);
}

void ZKBlendingTransitionEffect::syncWithBothGenerators(hkbContext const& context)
{
    hkbGeneratorSyncInfo const& from = m_fromGenerator->getSyncInfo();
    hkbGeneratorSyncInfo const& to = m_toGenerator->getSyncInfo();
    if (useFromGeneratorToSyncOnly())
    {
        m_syncInfo = from;
        m_syncInfo.m_isMirrored = false;
        return;
    }
    // The share of the transition already passed: 0.1 elapsed with 0.3 remaining gives 0.25.
    hkReal const w = std::min(1.0f, m_timeInTransition / (m_timeInTransition + m_timeRemaining));
    bool const justActivated = hasToGeneratorBeenActivatedInThisFrame();
    hkbSyncUtils::blendSyncInfos(from, to, w, m_syncInfo, justActivated);
    // A to-generator that has just started is moved to the point of its cycle that matches the
    // blended local time.
    if (justActivated && context.m_behavior)
        context.m_behavior->setActiveGeneratorLocalTime(
            context, m_toGenerator,
            hkbSyncUtils::convertLocalTimeBetweenSyncInfos(m_syncInfo, to, m_syncInfo.m_localTime));
    m_syncInfo.m_isCyclic = true;
}

void ZKBlendingTransitionEffect::updateTimeRemaining(hkReal duration, hkbGeneratorSyncInfo const& syncInfo)
{
    hkReal const f = syncInfo.m_baseFrequency;
    hkReal const toEndOfFrom = f != 0.0f ? 1.0f / f - syncInfo.m_localTime : 0.0f;
    switch (m_endMode)
    {
    case END_MODE_TRANSITION_UNTIL_END_OF_FROM_GENERATOR:
        m_timeRemaining = toEndOfFrom;
        break;
    case END_MODE_CAP_DURATION_AT_END_OF_FROM_GENERATOR:
        m_timeRemaining = f != 0.0f ? std::min(duration - m_timeInTransition, toEndOfFrom) : 0.0f;
        break;
    default:
        m_timeRemaining = duration - m_timeInTransition;
        break;
    }
}

void ZKBlendingTransitionEffect::preGenerate(ZKBlendingTransitionEffectGenerateSetup& setup,
                                             hkReal timeOffset) const
{
    setup.m_interpolatePosition = m_enableInterpolatePosition;
    setup.m_interpolateDirection = m_enableInterpolateDirection;
    // Interpolating position or direction overrides the flag that ignores the from-generator's
    // placement.
    setup.m_ignoreFromWorldFromModel = (m_flags & FLAG_IGNORE_FROM_WORLD_FROM_MODEL) &&
                                       !m_enableInterpolatePosition && !m_enableInterpolateDirection;
    setup.m_startPositionWS = m_cachedStartPositionWS;
    setup.m_startDirectionWS = m_cachedStartDirectionWS;
    setup.m_endPositionWS = m_cachedEndPositionWS;
    setup.m_endDirectionWS = m_cachedEndDirectionWS;
    // 0.2 elapsed, 0.6 remaining and an offset of 0.2 give the fraction 0.5, which the blend curve
    // then shapes into the weight. A total of zero gives 0 instead of a division by zero.
    hkReal const total = m_timeInTransition + m_timeRemaining;
    hkReal const fraction =
        total > 0.0f ? std::min(std::min(m_timeInTransition + timeOffset, total) / total, 1.0f) : 0.0f;
    setup.m_weight = hkbBlendCurveUtils::evaluateBlendCurve(
        static_cast<hkbBlendCurveUtils::BlendCurve>(m_blendCurve), fraction);
}

void ZKBlendingTransitionEffect::generate(hkbContext const& context,
                                          hkbGeneratorOutput const* const* childOutputs,
                                          hkbGeneratorOutput& output, hkReal timeOffset) const
{
    if (!m_toGenerator)
        return;
    ZKBlendingTransitionEffectGenerateSetup setup;
    preGenerate(setup, timeOffset);
    ZKBlendingTransitionEffectUtils::generateInternal(setup, context, childOutputs, output,
                                                      getNumChildren(FLAG_ACTIVE_ONLY));
    // Cleared only once output has been produced; the early return for a missing to-generator
    // leaves it set.
    m_firstFrameInTransition = false;
}
