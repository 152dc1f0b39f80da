#pragma once
#include "physkit/hkReferencedObject.h"

class hkbCharacterData;
struct hkaSkeleton;
struct hkaSkeletonMapper;

// A character's skeletons (animation and ragdoll), the mappers between them and its character
// data. The skeletons and mappers belong to whoever loaded them; the setup holds a reference to
// the character data.
class hkbCharacterSetup : public hkReferencedObject
{
public:
    ~hkbCharacterSetup() override;

    hkaSkeleton const* m_animationSkeleton = nullptr;
    hkaSkeleton const* m_ragdollSkeleton = nullptr;
    hkaSkeletonMapper const* m_animationToRagdollSkeletonMapper = nullptr;
    hkaSkeletonMapper const* m_ragdollToAnimationSkeletonMapper = nullptr;

    // Takes a reference to the data and drops the one it held.
    void setData(hkbCharacterData* data);
    hkbCharacterData* getData() const { return m_data; }

private:
    hkbCharacterData* m_data = nullptr;
};
