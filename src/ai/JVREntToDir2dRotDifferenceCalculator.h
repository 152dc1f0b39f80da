#pragma once

class IZKEntity;
class ZKUVector3;

// The signed turn about the vertical from an entity's facing (or a direction) to a direction:
// positive when it runs about +y, in [-pi, pi].
class JVREntToDir2dRotDifferenceCalculator
{
public:
    virtual ~JVREntToDir2dRotDifferenceCalculator() = default;

    // The entity's forward axis (its transform applied to +z, without translation), normalised.
    ZKUVector3 getEntityDir(IZKEntity const& entity) const;
    float calcAngleDifference(ZKUVector3 const& from, ZKUVector3 const& to) const;
    float calcAngleDifference(IZKEntity const& entity, ZKUVector3 const& direction) const;
};
