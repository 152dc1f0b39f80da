#pragma once
#include "hkbase/hkVector4.h"

#include <vector>

class hkbBlenderGenerator;
class hkbObjectArray;
struct hkbContext;

// The turning samples of the sample generators: the facing each sample of a parametric turning blend gives
// after one cycle, the direction to the target and its signed error, and the blend weight that brackets
// that direction between two samples.
class ZKTurnSamples
{
public:
    // A previous error of this value means none yet.
    static constexpr hkReal kNoPreviousError = 1000.0f;

    // Null when the children are one synchronised parametric blend and there are at least two samples.
    static char const* findInvalidity(hkbObjectArray const& children, int numSamples);
    // Samples the blend at parameter steps of 1 / (numSamples - 1): the facing after one cycle and its length.
    static void build(hkbContext const& context, hkbBlenderGenerator& blend, int numSamples,
                      hkVector4 const& forwardMS, std::vector<hkVector4>& samples, std::vector<hkReal>& durations);
    // dirMS: the horizontal direction from the ribcage to the target. True (done) when facing it within
    // acceptableErr degrees, when the facing passed it from the positive side since prevErr (which becomes
    // the new error), or when there is no direction to it.
    static bool convertTargetPtToDirMS(hkbContext const& context, hkVector4 const& targetWS,
                                       hkVector4 const& forwardMS, hkReal acceptableErr, hkReal& prevErr,
                                       hkVector4& dirMS);
    static void findInterval(std::vector<hkVector4> const& samples, hkVector4 const& dir, int& lo, int& hi);
    static void interpolateWithinInterval(std::vector<hkVector4> const& samples, std::vector<hkReal> const& durations,
                                          hkVector4 const& dir, int lo, int hi, hkReal& weight, hkReal& duration);
    static void findBestBlendWeight(std::vector<hkVector4> const& samples, std::vector<hkReal> const& durations,
                                    hkVector4 const& dir, hkReal& weight, hkReal& duration);
};
