#pragma once
#include "physkit/hkpShapeRayCastInput.h"
#include "physkit/hkpShapeRayCastOutput.h"

class ZKUVector3;
class hkpRigidBody;

// A ray against one rigid body's shape at the body's transform, without the world.
class ZKShapeRayCast
{
public:
    // False without a body or without a shape.
    bool setRigidBody(hkpRigidBody const* body);
    // The nearest hit's fraction and its normal in world space; false on a miss or without a body.
    bool castRay(ZKUVector3 const& from, ZKUVector3 const& to, float& fraction, ZKUVector3& normal);

private:
    hkpRigidBody const* mpBody = nullptr;
    hkpShapeRayCastInput mInput;
    hkpShapeRayCastOutput mOutput;
};
