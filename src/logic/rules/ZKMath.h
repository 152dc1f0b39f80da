#pragma once
#include "core/math/ZKUVector3.h"

class IZKRCameraMgr;
struct ZKUCoord2D;

// Where the pointer's picking ray meets the world: on a plane, or on the plane facing the camera at
// a distance along the ray. (0, 0, 0) when there is no current camera or the ray does not reach
// the plane.
namespace ZKMath
{
ZKUVector3 getClipPlanePositionForMousePos(IZKRCameraMgr const& cameras, ZKUCoord2D const& screen,
                                           ZKUVector3 const& planePoint, ZKUVector3 const& planeNormal);
ZKUVector3 getClipPlanePositionForMousePos(IZKRCameraMgr const& cameras, ZKUCoord2D const& screen,
                                           float distance);
} // namespace ZKMath
