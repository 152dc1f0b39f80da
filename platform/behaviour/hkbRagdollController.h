#pragma once
#include "physkit/hkReferencedObject.h"

class hkaRagdollInstance;

// What drives a character's ragdoll; the kit's ragdoll nodes reach the ragdoll through it.
class hkbRagdollController : public hkReferencedObject
{
public:
    // Null when the character has no ragdoll now.
    virtual hkaRagdollInstance* getRagdoll() const = 0;
    // Off while the graph's own ragdoll nodes drive the ragdoll.
    virtual void setControllerEnabled(bool enabled) = 0;
};
