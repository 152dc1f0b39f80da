/*
 * Reports the plane after the base modifier's parameters, using numbers 0 and 1;
 * ZKRParticleCollisionSpawn carries on from 2.
 */
#include "render/particle/ZKRParticleCollisionPlane.h"

bool ZKRParticleCollisionPlane::getParameters(Parameters& out)
{
    ZKRParticleModifier::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("planenorm", 0, mNormal, 2);
    out.push_back(parameter);
    parameter.setValue("planedist", 1, mDist, 0);
    out.push_back(parameter);
    return true;
}
