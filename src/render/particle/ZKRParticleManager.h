#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"

class IZKRProcessList;
class ZKRParticleSystem;

// Holds the running particle systems: updates them every frame, draws the drawn ones, and lets go
// of a system once its update reports it dead.
class ZKRParticleManager : public IZKUpdateable
{
public:
    ~ZKRParticleManager() override = default;
    virtual void add(ZKURefCountedPtr<ZKRParticleSystem> const& system) = 0;
    // Nothing when the system is not held.
    virtual void removeIfPresent(ZKURefCountedPtr<ZKRParticleSystem> const& system) = 0;
    // Adds the frame's particle geometry of the drawn systems to the list.
    virtual void collectGeometryData(IZKRProcessList& list) = 0;
};
