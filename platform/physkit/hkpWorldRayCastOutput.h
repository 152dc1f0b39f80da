#pragma once
#include "physkit/hkpShapeRayCastOutput.h"

class hkpCollidable;

// One hit of a world ray: the shape's hit and the collidable it belongs to.
struct hkpWorldRayCastOutput : hkpShapeRayCastOutput
{
    hkpCollidable const* m_rootCollidable = nullptr;

    void reset() { *this = hkpWorldRayCastOutput(); }
};
