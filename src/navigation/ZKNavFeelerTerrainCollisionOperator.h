#pragma once
#include "property/keys/eZKSurfaceType.h"

class IZKWorldRayCast;
class ZKUVector3;
struct ZKNavFeeler;

// Looks down from a feeler's hook into the physics world for what lies below. The ray cast is the
// current setting's; without one nothing is found.
class ZKNavFeelerTerrainCollisionOperator
{
public:
    void setRayCast(IZKWorldRayCast const* rayCast) { mRayCast = rayCast; }
    IZKWorldRayCast const* getRayCast() const { return mRayCast; }
    // The first hit below the hook on the feeler layer that is no build-mode preview: the landing
    // point (hook x and z at the hit's height) and the surface there.
    bool getCollisionWithSurface(ZKNavFeeler const& feeler, ZKUVector3& position, eZKSurfaceType& surface) const;

private:
    IZKWorldRayCast const* mRayCast = nullptr;
};
