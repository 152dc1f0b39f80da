/*
 * Chooses, from a set of clips, the one whose end brings the character closest to a target
 * position, a target direction or both. Each clip is run to its end in a scratch output and
 * scored, and the best becomes the selection. Updates let it play for its duration and then judge
 * again, until staying put scores at least as well as the best clip; then the done event is sent.
 * The selected index is what was picked, while the current index is the child the graph sees as
 * active, and it follows during update.
 */
#include "animation/nodes/ZKPickBestGenerator.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "animkit/hkaSkeleton.h"

#include <cmath>

ZKPickBestGenerator* ZKPickBestGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKPickBestGenerator();
    copy->setName(getName());
    copy->m_variableBindings = m_variableBindings;
    ZKNodeReflection::copyAuthoredMembers(this, copy, ZKPickBestGeneratorClass);
    // Children are not plain members, so they are added one by one through the map. Keeping their
    // order keeps the copied selected index meaningful.
    for (std::size_t i = 0; i < m_generators.size(); ++i)
        copy->m_generators.add(map.getClone(static_cast<hkbGenerator const*>(m_generators.get(i))));
    return copy;
}

bool ZKPickBestGenerator::isValid(char const*& errorString) const
{
    errorString = findInvalidity();
    return errorString == nullptr;
}

// Null children are looked for before the clip test, because the cast of a null child also gives
// null and would report the wrong message.
char const* ZKPickBestGenerator::findInvalidity() const
{
    if (m_generators.empty())
        return "You must have at least one child generator.";
    for (std::size_t i = 0; i < m_generators.size(); ++i)
        if (!m_generators.get(i))
            return "At least one of the child generators is null.";
    if (m_generators.size() > kMaxChildren)
        return "You can have at most 127 child generators.";
    for (std::size_t i = 0; i < m_generators.size(); ++i)
        if (!dynamic_cast<hkbClipGenerator const*>(m_generators.get(i)))
            return "Child must be a clip generator";
    if (m_selectedGeneratorIndex < 0 || static_cast<std::size_t>(m_selectedGeneratorIndex) >= m_generators.size())
        return "The selected generator is out of range.";
    if (m_eventWhenDone == -1)
        return "You must choose a valid event to send when done";
    return nullptr;
}

int ZKPickBestGenerator::getNumChildren(int flags) const
{
    return (flags & FLAG_ACTIVE_ONLY) ? 1 : static_cast<int>(m_generators.size());
}

void ZKPickBestGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    if (m_generators.empty())
        return;
    if (!(flags & FLAG_ACTIVE_ONLY))
    {
        for (std::size_t i = 0; i < m_generators.size(); ++i)
            info.add(getChild(i));
        return;
    }
    // This is the current child, not the selected one, so a new pick takes effect once update has
    // moved the current index.
    info.add(getChild(activeIndex()));
}

void ZKPickBestGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                   hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    // The active child is the sole input, hence index 0. The copy is skipped when the child
    // already wrote into output.
    if (!m_generators.empty() && childOutputs[0] != &output)
        hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
}

void ZKPickBestGenerator::activate(hkbContext const& context)
{
    // The result is dropped and m_done cleared, so the picked clip gets its run before the goal
    // can be judged reached.
    pickBest(context);
    m_eventSent = false;
    m_done = false;
}

void ZKPickBestGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    // The graph deactivates the clip that was playing and activates the newly selected one when it
    // next gathers the active children; a newly selected clip starts playing with the next update.
    bool const selectedIsPlaying = m_currentGeneratorIndex == getSelectedGeneratorIndex();
    bool picked = false;
    // The test is strict and precedes the time step: with duration 1.0 and steps of 0.5, a clip
    // already playing reaches 1.5 on the third update and is judged on the fourth.
    if (m_elapsedTime > m_duration && !m_done)
    {
        // Judging a clip restarts it; once done, the clip that brought the character here keeps its place.
        auto* playing = m_generators.empty() ? nullptr : dynamic_cast<hkbClipGenerator*>(getChild(activeIndex()));
        // Must be read before pickBest, whose trial runs activate and deactivate this clip as
        // well.
        hkReal const playedTo = playing ? playing->getLocalTime() : 0.0f;
        m_done = pickBest(context);
        picked = true;
        if (m_done && playing)
        {
            playing->activate(context);
            playing->setLocalTime(context, playedTo);
        }
    }
    bool const playsThisUpdate = picked ? m_currentGeneratorIndex == getSelectedGeneratorIndex() : selectedIsPlaying;
    if (playsThisUpdate)
        m_elapsedTime += timestep;
    if (m_done && !m_eventSent)
    {
        queue.enqueue(m_eventWhenDone);
        m_eventSent = true;
        // Returning here skips the index change below, so the clip that reached the goal remains
        // the active child in the update that sends the event.
        return;
    }
    m_currentGeneratorIndex = getSelectedGeneratorIndex();
}

std::size_t ZKPickBestGenerator::activeIndex() const
{
    std::size_t const current = static_cast<std::size_t>(m_currentGeneratorIndex);
    return m_currentGeneratorIndex >= 0 && current < m_generators.size() ? current : 0;
}

// The stored index is -1 when pickBest found no clip, which becomes 0 here. A too large index
// becomes the last one, which is then smaller than the stored value and so fits hkInt8.
hkInt8 ZKPickBestGenerator::getSelectedGeneratorIndex() const
{
    if (m_selectedGeneratorIndex < 0 || m_generators.empty())
        return 0;
    std::size_t const last = m_generators.size() - 1;
    return static_cast<hkInt8>(static_cast<std::size_t>(m_selectedGeneratorIndex) > last ? last
                                                                                            : m_selectedGeneratorIndex);
}

hkReal ZKPickBestGenerator::scoreError(hkReal error, hkReal acceptable, hkReal max)
{
    if (error < acceptable)
        return 1.0f;
    if (error > max)
        return kMinScore;
    // Equal bounds (or bounds at the type's limits) leave no range: the lowest score, never NaN.
    hkReal const range = max - acceptable;
    // Falls linearly from 1 at acceptable: with acceptable 1, max 5 and error 2 it is 1 - 1/4 =
    // 0.75. The next line raises results below kMinScore, and NaN, to kMinScore.
    hkReal const s = range > 0.0f ? 1.0f - (error - acceptable) / range : kMinScore;
    return s >= kMinScore ? s : kMinScore;
}

hkReal ZKPickBestGenerator::score(hkReal dist, hkReal degrees) const
{
    hkReal const position = scoreError(dist, m_acceptableErrDist, m_maxErrDist);
    hkReal const direction = scoreError(degrees, m_acceptableErrDegrees, m_maxErrDegrees);
    if (m_scorePosition && !m_scoreDirection)
        return position;
    if (m_scoreDirection && !m_scorePosition)
        return direction;
    // Reached when both flags are set or neither is. Weight 0.25 with position 0.8 and direction
    // 0.4 gives 0.6 + 0.1 = 0.7.
    return (1.0f - m_directionWeight) * position + m_directionWeight * direction;
}

void ZKPickBestGenerator::calcTranslationAndRotationError(hkVector4 const& position, hkQuaternion const& rotation,
                                                          hkReal& dist, hkReal& degrees) const
{
    dist = ZKNodeMath::length(ZKNodeMath::sub(position, m_targetPosition));
    hkVector4 const forward = ZKNodeMath::normalized(rotation.rotate(m_characterForward));
    // A zero target direction stays zero when normalised, so the dot product is 0 and the error is
    // about 90 degrees whichever way the character faces.
    hkReal const c = ZKNodeMath::dot(forward, ZKNodeMath::normalized(m_targetDirection));
    degrees = ZKNodeMath::kRadToDeg * ZKNodeMath::safeAcos(c);
}

// When position alone counts and the tolerance is practically zero, clips are judged by how near
// their straight path passes to the target, not by where they end.
bool ZKPickBestGenerator::pathSegmentMeasure() const
{
    return m_scorePosition && std::fabs(m_acceptableErrDist) < kZero && !m_scoreDirection;
}

void ZKPickBestGenerator::genAndCalcErrorAtEnd(hkbContext const& context, hkbClipGenerator& clip, hkReal& dist,
                                               hkReal& degrees)
{
    hkbCharacterSetup const* setup = context.m_character->getSetup();
    int const bones = setup && setup->m_animationSkeleton ? setup->m_animationSkeleton->m_numBones : 0;
    hkbGeneratorOutput scratch(bones);
    hkQsTransform& world = context.m_character->getWorldFromModel();
    // Has to be a copy, since world refers to the live character transform, which is put back
    // after the trial run. The scratch output starts from it, so the clip's motion is added to
    // where the character stands.
    hkQsTransform const saved = world;
    scratch.getWorldFromModel() = saved;
    clip.activate(context);
    clip.generate(context, nullptr, scratch, clip.getDurationLocalTime());
    hkQsTransform const& end = scratch.getWorldFromModel();
    if (pathSegmentMeasure())
    {
        dist = ZKLocomotionUtils::distanceToLineSegment(saved.m_translation, end.m_translation, m_targetPosition);
        degrees = 0.0f;
    }
    else
        calcTranslationAndRotationError(end.m_translation, end.m_rotation, dist, degrees);
    clip.deactivate(context);
    world = saved;
}

hkVector4 ZKPickBestGenerator::directionToPoint(hkbContext const& context) const
{
    hkQsTransform const& world = context.m_character->getWorldFromModel();
    hkVector4 ribcage =
        world.transformPosition({0.0f, 0.0f, ZKCommonUtils::lengthFromPelvisToRibcage(context), 0.0f});
    ribcage.y = 0.0f;
    return ZKNodeMath::normalized(ZKNodeMath::sub(m_targetDirection, ribcage));
}

hkVector4 ZKPickBestGenerator::directionToTargetPosition(hkbContext const& context) const
{
    hkVector4 dirMS;
    ZKCommonUtils::dirToTargetFromRibcage(context, m_targetPosition, dirMS);
    hkVector4 dir = context.m_character->getWorldFromModel().m_rotation.rotate(dirMS);
    // Flattened after the rotation, because a tilted character could bring height back into a
    // level model-space direction.
    dir.y = 0.0f;
    return ZKNodeMath::normalized(dir);
}

bool ZKPickBestGenerator::pickBest(hkbContext const& context)
{
    // Leaves selection, elapsed time and duration untouched. The size check also protects the
    // narrowing of bestIndex to hkInt8 below.
    if (!context.m_character || m_generators.empty() || m_generators.size() > kMaxChildren)
        return false;
    // m_targetDirection is overwritten for scoring, because the error calculation reads it from
    // the member, and is restored after the loop.
    hkVector4 const givenDirection = m_targetDirection;
    // A vector longer than kPointLength is taken as a world-space point to face rather than a
    // direction.
    if (m_scoreDirection && !m_useDirectionToTarget && ZKNodeMath::length(m_targetDirection) > kPointLength)
        m_targetDirection = directionToPoint(context);
    hkQsTransform const world = context.m_character->getWorldFromModel();
    hkReal dist = 0.0f;
    hkReal degrees = 0.0f;
    calcTranslationAndRotationError(world.m_translation, world.m_rotation, dist, degrees);
    hkReal current = score(dist, degrees);
    // While the position is still outside its tolerance, facing is judged toward the target
    // position; the given direction counts once the character is close enough.
    bool const approaching = m_scorePosition && m_scoreDirection &&
                             scoreError(dist, m_acceptableErrDist, m_maxErrDist) < 1.0f;
    if (m_useDirectionToTarget || approaching)
    {
        m_targetDirection = directionToTargetPosition(context);
        calcTranslationAndRotationError(world.m_translation, world.m_rotation, dist, degrees);
        current = score(dist, degrees);
    }
    hkReal best = -1.0f;
    int bestIndex = -1;
    for (std::size_t i = 0; i < m_generators.size(); ++i)
    {
        auto* clip = dynamic_cast<hkbClipGenerator*>(getChild(i));
        if (!clip)
            continue;
        genAndCalcErrorAtEnd(context, *clip, dist, degrees);
        hkReal const s = score(dist, degrees);
        // A strict comparison, so the earliest clip wins a tie.
        if (s > best)
        {
            best = s;
            bestIndex = static_cast<int>(i);
        }
    }
    m_targetDirection = givenDirection;
    // Standing still at 0.9 against a best clip of 0.85 is done; at 0.6 the clip is worth playing.
    // The path measure has no comparable score for standing still, so it does not report done.
    bool const done = !pathSegmentMeasure() && current >= best;
    m_selectedGeneratorIndex = static_cast<hkInt8>(bestIndex);
    m_elapsedTime = 0.0f;
    auto const* chosen = bestIndex >= 0 ? dynamic_cast<hkbClipGenerator const*>(getChild(static_cast<std::size_t>(bestIndex))) : nullptr;
    m_duration = chosen ? chosen->getDurationLocalTime() : 0.0f;
    return done;
}
