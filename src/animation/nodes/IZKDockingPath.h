#pragma once
#include "animkit/hkQsTransform.h"
#include "hkbase/hkVector4.h"

// What the behaviour component asks of a graph's dynamic-docking node: the curve from the animal to
// its docking target and the curve's control points.
class IZKDockingPath
{
public:
    virtual ~IZKDockingPath() = default;
    // Whether the node has a curve it is following.
    virtual bool isDockingActive() const = 0;
    virtual void generateCurve(hkQsTransform const& worldFromModel, hkVector4 const& entryPos,
                               hkVector4 const& entryTangent, hkVector4 const& exitPos,
                               hkVector4 const& exitDir, hkReal scale, hkReal entryTurnBias) = 0;
    virtual int getNumControlPoints() const = 0;
    virtual bool isUsingInterpolate() const = 0;
    // False, out unchanged, for an index outside the points.
    virtual bool getControlPoint(int index, hkVector4& out) const = 0;
};
