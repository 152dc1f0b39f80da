#pragma once
#include "core/math/ZKUVector3.h"

// One swipe of the remote: two acceleration spikes, the hand speeding up and then stopping.
// Times are seconds since start-up.
struct ZKASwipe
{
    float firstSpikeStartTime = 0.0f;
    // Mean of the two spikes' peak magnitudes (g).
    float peakMagnitude = 0.0f;
    float secondSpikeStartTime = 0.0f;
    // Time of the sample that ended the second spike.
    float endTime = 0.0f;
    // Mean of the two spikes' summed squared magnitudes.
    float strength = 0.0f;
    // The first spike's peak, normalised, with its second component negated: +y is up on screen.
    ZKUVector3 direction;
};
