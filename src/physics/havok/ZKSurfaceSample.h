#pragma once

// The ground kinds the environment sampler tells apart.
enum eZKSurfaceSlopeType : int
{
    kSlopeNoGround = 0,
    kSlopeLevel = 1,
    kSlopeRising = 2,
    kSlopeFalling = 3,
    kSlopeRisingSteeply = 4,
    kSlopeFallingSteeply = 5,
};

// A stretch of ground ahead: its slope, its surface type (eZKSurfaceType) and its length. Two
// samples are equal when slope and surface are; the length does not count.
struct ZKSurfaceSample
{
    int slopeType = kSlopeNoGround;
    unsigned int surfaceType = 0;
    float length = 0.0f;

    bool operator==(ZKSurfaceSample const& other) const
    {
        return slopeType == other.slopeType && surfaceType == other.surfaceType;
    }
};
