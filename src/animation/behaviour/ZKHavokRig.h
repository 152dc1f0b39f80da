#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"

class ZKGHKXResource;
class hkaRagdollInstance;
class hkbCharacterSetup;
class hkbSimpleCharacter;

// The rig of a behaviour character, read from its scene file: the animation skeleton, the ragdoll
// skeleton with the mappers between them, and the ragdoll each character gets a copy of.
class ZKHavokRig : public ZKURefCounted
{
public:
    // Scales this close to 1 leave the ragdoll as built.
    static constexpr float kScaleTolerance = 0.0055f;

    explicit ZKHavokRig(ZKURefCountedConstPtr<ZKGHKXResource> rigFile);

    // Gives the character the rig's skeletons and mappers and, unless it has one, its own ragdoll
    // scaled to the scale. Always true.
    bool setRigData(hkbSimpleCharacter& character, float scale, bool ragdollCloneFirst) const;

private:
    // The character's copy of the rig's ragdoll, null when the rig has none.
    hkaRagdollInstance* loadRagdollAndMappers(hkbCharacterSetup& setup) const;

    ZKURefCountedConstPtr<ZKGHKXResource> mRigFile;
};
