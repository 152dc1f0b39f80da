/*
 * Supplies the scoring factors and interaction checks that concrete evaluators share. evaluate()
 * runs the subclass's detailedEvaluate() and multiplies the result, so a zero factor rules the
 * object out. The factors only read the perception records, whereas the interaction checks can
 * also drop the animal's interactions and clear its marks on the object.
 */
#include "ai/JVRInterestEvaluator.h"

#include "ai/JVREvaluatorInfo.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityInteraction.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "game/entity/IZKInteractionManager.h"

#include <algorithm>
#include <cmath>

ZKURandom const JVRInterestEvaluator::sRandomGenerator;

ZKStringToken const& JVRInterestEvaluator::idleEventName()
{
    // Built on the first call, so static initialisers elsewhere cannot meet it unconstructed.
    static ZKStringToken const idle("Idle");
    return idle;
}

float JVRInterestEvaluator::evaluate(EvaluatorInfo& context)
{
    // Runs even for an object the in-hand score will zero, because a detailed score may also
    // update the record.
    float const score = detailedEvaluate(context);
    return score * calculateInHandScore(context.object) * context.object->preferenceScore;
}

float JVRInterestEvaluator::calculateDistanceFactor(EvaluatorInfo const& context)
{
    float const squared = context.object->headDistanceProjectedSq;
    // A squared distance of zero or less counts as being at the head, which keeps a negative value
    // out of the square root.
    float const distance = squared > 0.0f ? std::sqrt(squared) : 0.0f;
    // With scale 10, a distance of 3 gives 0.7, and 10 or more gives the floor of 0.01. The scale
    // must not be zero.
    return std::clamp(1.0f - distance * (1.0f / *context.distanceScale), 0.01f, 1.0f);
}

float JVRInterestEvaluator::calculateMovementFactor(EvaluatorInfo const& context)
{
    ZKPerceptionInfo const& object = *context.object;
    float const speed = object.speed;
    bool const moving = std::fabs(speed) > 0.1f;
    float factor = 0.0f;
    // The ramp gives 0 at speed 0.25, 0.5 at 0.625 and 1 from 1.0 up. A negative speed can count
    // as moving but never enters the ramp.
    if (moving && speed >= 0.25f)
    {
        factor = std::clamp((speed - 0.25f) / (kAttentionSpeedThreshold - 0.25f), 0.0f, 1.0f);
    }
    ZKPerceptionInfo const* const best = context.slotBest;
    // The clamp yields exactly 1 at full speed, so the equality test holds. The factor then rises
    // to 1.05 if the slot's best is nearly still, or is both slower and farther away, which helps
    // a fast newcomer overtake it.
    if (factor == 1.0f && best != nullptr && best != &object)
    {
        if (best->speed < 0.1f ||
            (std::fabs(speed) > std::fabs(best->speed) && object.distanceSq < best->distanceSq))
        {
            factor = 1.05f;
        }
    }
    // The current attention target keeps a token 0.01 instead of 0 while it creeps or has only
    // just changed its movement state, so a short pause does not zero its score.
    if (object.isAttentionTarget && factor == 0.0f)
    {
        bool const justStopped = object.timePerceived > kMovementAttentionLag &&
                                 object.timeInMovementState >= 0.0f &&
                                 object.timeInMovementState < kMovementAttentionLag;
        if (moving || justStopped)
        {
            factor = 0.01f;
        }
    }
    return factor;
}

float JVRInterestEvaluator::calculateTimeFactor(EvaluatorInfo const& context)
{
    ZKPerceptionInfo const& object = *context.object;
    float const t = object.attentionTime;
    // Exactly -1 bypasses the attention span: the factor depends only on how long the object has
    // been perceived.
    if (t == -1.0f)
    {
        return object.timePerceived < 5.0f ? 2.0f : 0.25f;
    }
    float const span = object.attentionSpan;
    // Passing this test implies a span above zero, so the division is defined. With span 10 and t
    // 4, decay gives 2 * 6 / 10 = 1.2; without decay it stays 2.
    if (t >= 0.0f && t < span)
    {
        return context.decayTimeFactor ? 2.0f * std::max(span - t, 0.0f) / span : 2.0f;
    }
    return 0.0f;
}

float JVRInterestEvaluator::entityDistanceSq(ZKPerceptionInfo const& a, ZKPerceptionInfo const& b)
{
    IZKEntity const* const first = a.object.getConst();
    IZKEntity const* const second = b.object.getConst();
    if (first == nullptr || second == nullptr)
    {
        return -1.0f;
    }
    return (first->getWorldTranslation() - second->getWorldTranslation()).lengthSqr();
}

float JVRInterestEvaluator::calculateTapScore(EvaluatorInfo const& context)
{
    ZKPerceptionInfo const* const tap = context.container->getPerceptionInfo(ePerceptionInfo_SoftTouchWorld);
    // A tap counts while the animal is engaged with it and for less than 2 s after it disengages.
    if (tap == nullptr || (!tap->isEngagedByMe() && tap->getTimeSinceDisengaged() >= 2.0f))
    {
        return 0.0f;
    }
    float const squared = entityDistanceSq(*tap, *context.object);
    // The lower bound rejects the -1 of a vanished entity, which would otherwise pass as near. The
    // object must lie within 2 m of the tap, but the score comes from its distance to the head.
    return squared >= 0.0f && squared < 4.0f ? calculateDistanceFactor(context) : 0.0f;
}

float JVRInterestEvaluator::calculateInHandScore(ZKPerceptionInfo const* object)
{
    return object->inHandOnly && object->timeHeldByPlayer <= 0.0f && !object->attachedToMe ? 0.0f : 1.0f;
}

void JVRInterestEvaluator::removeInteraction(EvaluatorInfo& context, IZKInteractionManager& interactions)
{
    ZKPerceptionInfo& object = *context.object;
    if (!object.interacting)
    {
        return;
    }
    // The loop ends only when find() returns null, so it relies on remove() taking the interaction
    // out of the lookup.
    while (IZKEntityInteraction* const held = interactions.find(
               context.entity, object.object, ZKEntityInteractionType::kNone, ZKEntityInteractionType::kNone))
    {
        interactions.remove(held);
    }
    object.interacting = false;
}

float JVRInterestEvaluator::checkOtherInteraction(EvaluatorInfo& context, IZKInteractionManager& interactions)
{
    IZKEntityInteraction const* const other =
        interactions.findByTarget(context.object->object, ZKEntityInteractionType::kNone);
    // The interaction found may be the animal's own, hence the comparison of GUIDs.
    if (other != nullptr && other->getInitiator().getGUID() != context.entity.getGUID())
    {
        context.object->setEngagedByMe(false);
        removeInteraction(context, interactions);
        return 0.0f;
    }
    return -1.0f;
}

float JVRInterestEvaluator::checkInteractionAndRoute(EvaluatorInfo& context,
                                                     IZKInteractionManager& interactions, bool checkOthers)
{
    IZKEntityInteraction const* const mine =
        interactions.find(context.entity, context.object->object, ZKEntityInteractionType::kNone,
                          ZKEntityInteractionType::kNone);
    if (mine == nullptr)
    {
        // Others are checked here whatever checkOthers says; that flag matters only when the
        // animal already has an interaction.
        return checkOtherInteraction(context, interactions) == 0.0f ? 0.0f : -1.0f;
    }
    // A null pointer counts as no partial route. With a partial route the animal lets go, even if
    // nobody else wants the object.
    if (context.hasPartialRoute != nullptr && *context.hasPartialRoute)
    {
        context.object->setEngagedByMe(false);
        removeInteraction(context, interactions);
        return 0.0f;
    }
    if (checkOthers && checkOtherInteraction(context, interactions) == 0.0f)
    {
        return 0.0f;
    }
    return 1.0f;
}

bool JVRInterestEvaluator::hasNoPerformance(ZKPerceptionInfo const& object)
{
    return object.behaviorEvent.empty() || object.behaviorEvent == idleEventName();
}

bool JVRInterestEvaluator::isPlaying(EvaluatorInfo const& context)
{
    return context.currentHighLevelBehavior != nullptr &&
           *context.currentHighLevelBehavior == ZKHighLevelBehaviors::ePlay;
}
