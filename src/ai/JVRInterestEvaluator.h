#pragma once
#include "ai/IJVRInterestEvaluator.h"
#include "core/math/ZKURandom.h"
#include "core/string/ZKStringToken.h"

class IZKInteractionManager;
class ZKPerceptionInfo;

// The base of every interest evaluator: the score is the kind's detailed score times the in-hand
// score times the object's preference score. The shared factors read the context's object record.
class JVRInterestEvaluator : public IJVRInterestEvaluator
{
public:
    static constexpr float kAttentionSpeedThreshold = 1.0f;
    static constexpr float kMovementAttentionLag = 2.0f;
    static constexpr float kStillSpeed = 0.0055f;
    static ZKURandom const sRandomGenerator;
    static ZKStringToken const& idleEventName();

    float evaluate(EvaluatorInfo& context) override;

    // 1 at the head, falling by 1 per distance-scale metres, never below 0.01.
    static float calculateDistanceFactor(EvaluatorInfo const& context);
    static float calculateMovementFactor(EvaluatorInfo const& context);
    static float calculateTimeFactor(EvaluatorInfo const& context);
    static float calculateTapScore(EvaluatorInfo const& context);
    static float calculateInHandScore(ZKPerceptionInfo const* object);
    // 1: the animal already interacts with the object; 0: give it up; -1: free.
    static float checkInteractionAndRoute(EvaluatorInfo& context, IZKInteractionManager& interactions,
                                          bool checkOthers);
    // 0 (and the animal lets go) when another animal interacts with the object; -1 otherwise.
    static float checkOtherInteraction(EvaluatorInfo& context, IZKInteractionManager& interactions);
    static void removeInteraction(EvaluatorInfo& context, IZKInteractionManager& interactions);
    // The object has no performance event, or "Idle".
    static bool hasNoPerformance(ZKPerceptionInfo const& object);
    // The animal's high-level behaviour is play.
    static bool isPlaying(EvaluatorInfo const& context);
    // The squared distance between the entities of two records; -1 when either is gone.
    static float entityDistanceSq(ZKPerceptionInfo const& a, ZKPerceptionInfo const& b);
};
