#pragma once
#include "animkit/hkQsTransform.h"
#include "hkbase/hkBaseTypes.h"

class hkClass;
class hkReferencedObject;
class hkbEventQueue;
class hkbGeneratorOutput;
struct hkaSkeleton;
struct hkbContext;

// What the engine's graph nodes share: the character's ribcage frame, the twist of a bone chain,
// angle smoothing, the class of a reflected object and the turn-rate controller. Model space is the
// character's frame, y up and z forward. A context without a character, setup or skeleton reads as
// a skeleton without bones.
class ZKCommonUtils
{
public:
    // Larger twists (radians) of a bone about its own axis move on to the next bone of the chain.
    static constexpr hkReal kAcceptableTwist = 0.1f;
    // The controllers never divide by a shorter step (seconds).
    static constexpr hkReal kMinDt = 0.005f;
    // A previous error of this value means none yet (no derivative kick).
    static constexpr hkReal kNoPreviousError = 1000.0f;
    // The report id of a node's event that the graph cannot raise.
    static constexpr int kBadEventReportId = 0x5a4b4e45;

    // The object's exact class when the registry knows it and base has a virtual table, else base.
    static hkClass const* getInstanceClass(hkClass const* base, hkReferencedObject const* object);

    // The character's animation skeleton, or null.
    static hkaSkeleton const* getSkeleton(hkbContext const& context);
    // The bone named "Ribcage", else "Chest", else -1.
    static hkInt16 findRibcageBone(hkaSkeleton const& skeleton);
    // A bone's model-space transform in a local pose (one transform per bone).
    static hkQsTransform boneModelSpace(hkaSkeleton const& skeleton, hkQsTransform const* poseLocal,
                                        int bone);
    // Scale of bone 0 in the character's local pose; a scale that is not positive counts as 1.
    static hkReal rootScale(hkbContext const& context);

    static hkReal lengthFromPelvisToRibcage(hkbContext const& context);
    static void modelFromRibcage(hkbContext const& context, hkbGeneratorOutput const* output, bool useOutput,
                                 hkQsTransform& ribcage, hkReal& scale);
    // False, with dist 0 and dir forward, when the target stands (nearly) above the ribcage.
    static bool dirAndDistToTargetFromRibcage(hkbContext const& context, hkVector4 const& targetWS,
                                              hkVector4& dirMS, hkReal& dist);
    static bool dirToTargetFromRibcage(hkbContext const& context, hkVector4 const& targetWS,
                                       hkVector4& dirMS);

    // Turns the bones from startBone down to endBone so their turns add up to angleDegrees about
    // the model-space axis. With axisIndex 0-2, a bone whose own twist about that axis would pass
    // kAcceptableTwist hands its share on to the next bone (the last bone is limited instead).
    static void applyTwist(hkbContext const& context, hkbGeneratorOutput& output, hkInt16 startBone,
                           hkInt16 endBone, hkReal angleDegrees, hkVector4 const& axis, int axisIndex);

    // Raises one of the graph's events on the queue. -1 (none) is dropped; an id outside the event
    // table of the context's graph (a node member from a file) is dropped with a report. True when sent.
    static bool sendEvent(hkbContext const& context, hkbEventQueue& queue, hkInt32 eventId);
    // Whether the bone lies in the skeleton and in a pose of numPoseLocal bones.
    static bool isBoneInPose(hkaSkeleton const* skeleton, int numPoseLocal, int bone);

    static void smoothAngle(hkReal& angle, hkReal oldRate, hkReal newRate, hkReal dt, hkReal signChangeWeight,
                            hkReal sameSignWeight);

    // The new turn rate (degrees per second) for an error in degrees.
    static hkReal calculateRateOfTurnUsingPIDController(hkReal error, hkReal dt, hkReal rate, hkReal& prevErr,
                                                        hkReal& cumI, hkReal kP, hkReal kD, hkReal kI,
                                                        hkReal integrationWindow, hkReal maxDelta,
                                                        hkReal maxRate);

private:
    // The ancestor of bone that lies steps levels above it.
    static int ancestor(hkaSkeleton const& skeleton, int bone, int steps);
};
