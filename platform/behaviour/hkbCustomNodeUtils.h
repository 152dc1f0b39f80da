#pragma once
#include "hkbase/hkBaseTypes.h"

class hkaRagdollInstance;

// Measures the engine's own nodes take of a character.
class hkbCustomNodeUtils
{
public:
    // The sum over the ragdoll's bodies of their linear plus angular speed; 0 without a ragdoll.
    static hkReal getRagdollRigidBodySpeedSum(hkaRagdollInstance const* ragdoll);
};
