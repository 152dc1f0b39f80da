#pragma once
#include "physkit/hkReferencedObject.h"
#include "physkit/hkpWorldCinfo.h"

class hkpEntity;
class hkpWorld;

// Told, after the step in which it happened, when a body leaves the world's broad-phase box.
// This one acts as the world was made to: report, fix the body, remove it, or nothing.
class hkpBroadPhaseBorder : public hkReferencedObject
{
public:
    explicit hkpBroadPhaseBorder(hkpWorld* world);

    virtual void maxPositionExceededCallback(hkpEntity* entity);

protected:
    hkpWorld* m_world;
};
