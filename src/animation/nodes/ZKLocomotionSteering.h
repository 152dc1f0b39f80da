#pragma once
#include "hkbase/hkBaseTypes.h"
#include "hkbase/hkVector4.h"

class hkQsTransform;
class hkbGeneratorOutput;
struct hkbContext;

// The steps both locomotion modifiers share: the horizontal turn error toward a target seen from
// the ribcage, the sector of allowed directions, and turning the generated world transform.
class ZKLocomotionSteering
{
public:
    // Targets nearer the ribcage point than this (horizontally) leave the turn as it is.
    static constexpr hkReal kDeadZone = 0.025f;
    // Directions further than this from forward are replaced by the sector's boundary.
    static constexpr hkReal kSectorDegrees = 165.0f;
    static constexpr hkReal kFullTurn = 6.28f;

    // Copies desired (horizontal, unit) to out and returns true when it lies within the sector
    // between reference turned about up by minDegrees and by maxDegrees; otherwise writes the
    // boundary nearer to it (keeping desired's y) and returns false.
    static bool validateDesiredMS(hkVector4 const& desired, hkVector4 const& reference, hkVector4 const& up,
                                  hkReal minDegrees, hkReal maxDegrees, hkVector4& out);
    // The signed error in degrees toward the target seen through worldFromModel, turned the long
    // way when forcedSign (+1 or -1) asks for it; false in the dead zone.
    static bool calculateTurnError(hkbContext const& context, hkQsTransform const& worldFromModel,
                                   hkVector4 const& targetWS, hkReal forcedSign, hkReal& errorDegrees);
    // Turns the output's world transform about up by angle radians, on top of the motion the graph
    // produced this frame.
    static void doRotate(hkbContext const& context, hkbGeneratorOutput& output, hkReal angle);
};
