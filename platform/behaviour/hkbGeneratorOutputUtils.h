#pragma once
#include "hkbase/hkBaseTypes.h"

class hkbGeneratorOutput;

// Whole-output operations used by the composite generators.
class hkbGeneratorOutputUtils
{
public:
    // Bytes of the standard tracks for a pose of numPoseLocal bones.
    static int computeStandardTrackBufferSizeBytes(int numPoseLocal);
    // Bones past the shorter pose are left alone.
    static void copyGeneratorOutput(hkbGeneratorOutput const& from, hkbGeneratorOutput& to);
    // out = out towards b by weight, track by track; a track b left out keeps out's, a track out
    // left out takes b's. Track weights become the blend of both.
    static void blendOutputs(hkbGeneratorOutput& out, hkbGeneratorOutput const& b, hkReal weight);
};
