#pragma once
#include "render/particle/ZKRParticleManager.h"

// Staged: stands at the renderer's particle manager until the particle systems exist. It holds
// nothing, so nothing is updated or drawn.
class ZKRParticleManagerNull final : public ZKRParticleManager
{
public:
    void update() override {}
    void add(ZKURefCountedPtr<ZKRParticleSystem> const&) override {}
    void removeIfPresent(ZKURefCountedPtr<ZKRParticleSystem> const&) override {}
    void collectGeometryData(IZKRProcessList&) override {}
};
