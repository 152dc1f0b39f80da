/*
 * Counts triggers and turns them into particles at the next emit. Triggers do not store a position
 * each: all particles of one emit start at the last position set, so three triggers at different
 * places before one emit give three particles at the third place.
 */
#include "render/particle/ZKRParticleEmitterManual.h"

#include "core/math/ZKUTransform.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"

bool ZKRParticleEmitterManual::bind(ZKRParticleStream* stream)
{
    ZKRParticleEmitter::bind(stream);
    mpPosition = stream->getAsOutput<ZKUVector3>("position");
    mpVelocity = stream->getAsOutput<ZKUVector3>("velocity");
    mpTileU = stream->getAsOutput<unsigned char>("tileu");
    mpTileV = stream->getAsOutput<unsigned char>("tilev");
    // Only the position channel is required; emit tests the other three before writing them.
    return mpPosition != nullptr;
}

bool ZKRParticleEmitterManual::emit(float, ZKRParticleSimulator* simulator)
{
    for (; mPending > 0; --mPending)
    {
        int const index = simulator->addParticle();
        if (index < 0)
        {
            break;
        }
        (*mpPosition)[index] = mSpawnPosition;
        if (mpVelocity != nullptr)
        {
            (*mpVelocity)[index] = ZKUVector3(0.0f, 0.0f, 0.0f);
        }
        // The tile is written as a pair or not at all, so a stream with just one of the two
        // channels gets neither.
        if (mpTileU != nullptr && mpTileV != nullptr)
        {
            (*mpTileU)[index] = static_cast<unsigned char>(mTileU & 0xFF);
            (*mpTileV)[index] = static_cast<unsigned char>(mTileV & 0xFF);
        }
    }
    // Triggers the simulator had no room for are forgotten, not kept for the next step.
    mPending = 0;
    return true;
}

ZKRParticleEmitter* ZKRParticleEmitterManual::trigger(ZKUTransform const* transform)
{
    ++mPending;
    if (transform != nullptr)
    {
        setEmitterToWorld(*transform);
    }
    return nullptr;
}

void ZKRParticleEmitterManual::setEmitterToWorld(ZKUTransform const& transform)
{
    // The rest of the transform is ignored, since a still particle needs only a place.
    mSpawnPosition = transform.getTranslation();
}

void ZKRParticleEmitterManual::getParameters(Parameters& out)
{
    ZKRParticleEmitter::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("number tiles U", 0, mTilesU, 0);
    out.push_back(parameter);
    parameter.setValue("number tiles V", 1, mTilesV, 0);
    out.push_back(parameter);
}
