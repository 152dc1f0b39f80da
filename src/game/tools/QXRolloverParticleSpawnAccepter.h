#pragma once
#include "core/file/ZKUResourceName.h"
#include "entity/IZKRayPickOutputOperator.h"
#include "property/keys/ZKPropertyKey.h"

class ZKSurfaceTypeAttributeMapper;

// Accepts a pick that names a particle effect under the key: its surface type's, else its live
// entity's.
class QXRolloverParticleSpawnAccepter : public IZKRayPickOutputOperator
{
public:
    QXRolloverParticleSpawnAccepter(ZKSurfaceTypeAttributeMapper const& surfaces, ZKPropertyKey key);

    bool operator()(ZKRayPickOutput const& output) const override;
    // The empty name when neither the surface type nor the entity gives one.
    ZKUResourceName getParticleSystemName(ZKRayPickOutput const& output) const;

private:
    ZKSurfaceTypeAttributeMapper const& mSurfaces;
    ZKPropertyKey mKey;
};
