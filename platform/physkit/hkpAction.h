#pragma once
#include "physkit/hkReferencedObject.h"
#include "physkit/hkStepInfo.h"

class hkpEntity;
class hkpWorld;

// Work done on bodies at the start of every step of the world it is in.
class hkpAction : public hkReferencedObject
{
public:
    virtual void applyAction(hkStepInfo const& stepInfo) = 0;
    // The bodies it works on; when one leaves the world, the action leaves too.
    virtual bool actsOn(hkpEntity const* entity) const = 0;

    hkpWorld* getWorld() const { return m_world; }
    void setWorld(hkpWorld* world) { m_world = world; }

private:
    hkpWorld* m_world = nullptr;
};
