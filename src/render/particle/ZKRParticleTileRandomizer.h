#pragma once
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleModifier.h"

// Picks at birth which tile of a texture sheet a particle shows; it costs nothing afterwards.
class ZKRParticleTileRandomizer final : public ZKRParticleModifierKind<ZKRParticleTileRandomizer>
{
public:
    bool bind(ZKRParticleStream* stream) override;
    bool initialize(int index, float dt) override;
    bool update(float) override { return false; }
    bool getParameters(Parameters& out) override;
    static int getStaticType() { return 10; }

    bool modifyOne(float, int) { return true; }

private:
    ZKRParticleChannel<unsigned char>* mpTileU = nullptr;
    ZKRParticleChannel<unsigned char>* mpTileV = nullptr;
    float mTilesU = 2.0f;
    float mTilesV = 2.0f;
};
