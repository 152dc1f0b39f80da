/*
 * Writes two random tile numbers, one per direction of the sheet, into a particle's channels when
 * it is born. The two draws are separate, so column and row vary independently.
 */
#include "render/particle/ZKRParticleTileRandomizer.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

namespace
{
// 0.9999 keeps a draw of exactly 1 from giving the count itself; only the low 8 bits are kept, so
// indices past 255 wrap.
unsigned char randomTile(float tiles)
{
    // The cast drops the fraction. With 2 tiles, a draw of 0.25 gives 0.49995 and so tile 0, and a
    // draw of 0.75 gives 1.49985 and so tile 1.
    auto const index = static_cast<int>(tiles * (0.9999f * ZKRParticleMath::randZeroOne()));
    return static_cast<unsigned char>(static_cast<unsigned int>(index) & 0xFFu);
}
} // namespace

bool ZKRParticleTileRandomizer::bind(ZKRParticleStream* stream)
{
    ZKRParticleModifier::bind(stream);
    mpTileU = stream->getAsOutput<unsigned char>("tileu");
    mpTileV = stream->getAsOutput<unsigned char>("tilev");
    return true;
}

bool ZKRParticleTileRandomizer::initialize(int index, float)
{
    (*mpTileU)[index] = randomTile(mTilesU);
    (*mpTileV)[index] = randomTile(mTilesV);
    return true;
}

bool ZKRParticleTileRandomizer::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("numtilesu", 0, mTilesU, 0);
    out.push_back(parameter);
    parameter.setValue("numtilesv", 1, mTilesV, 0);
    out.push_back(parameter);
    return true;
}
