#pragma once
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/ZKRFastVertexFormat.h"
#include "render/scene/ZKFastSkinner.h"

class hkaPose;
class hkQsTransform;

namespace ZKFastSkinner
{
// What every skinned mesh skins through: a ring of five slots, each the input of one mesh being
// skinned, one joint-matrix buffer for the largest skeleton drawn, and the model-space pose last
// fetched. One instance, made by its first user and destroyed by the physics-kit manager's owner.
class MemoryPool
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(73);
    static constexpr unsigned int kSlotCount = 5;
    static constexpr unsigned int kVertexCapacity = 2000;
    static constexpr unsigned int kBoneCapacity = 101;

    static MemoryPool* GetInstance() { return spInstance; }
    static void SetInstance(MemoryPool* pool) { spInstance = pool; }
    // The instance, made now when there is none; null when there is no memory for it.
    static MemoryPool* CreateInstanceIfNeeded();
    // Destroys the instance, when there is one, and clears it.
    static void DestroyInstance();

    MemoryPool();
    ~MemoryPool();
    MemoryPool(MemoryPool const&) = delete;
    MemoryPool& operator=(MemoryPool const&) = delete;

    // The pose's model space for this frame: fetched again when the pose is another than the last
    // one's or the frame has changed. True when it fetched.
    bool fetchPose(hkaPose& pose, int frame);
    // Moves the ring on and fills the new current slot with the mesh's input and the fetched pose.
    void setupNextSlot(ZKRFastVertexFormat const* input);

    ZKRFastVertexFormat const* GetLockedInputVertexBuffer() const { return mSlots[mCurrentSlot].input; }
    bool GetCurrentMeshHasTangents() const;
    hkQsTransform const* GetInputBoneBuffer() const { return mSlots[mCurrentSlot].bones; }
    unsigned int GetInputBoneCount() const { return mSlots[mCurrentSlot].boneCount; }
    unsigned int GetInputVertexCount() const { return mSlots[mCurrentSlot].vertexCount; }
    // kBoneCapacity joint matrices; null when it could not be allocated.
    JointMatrix* GetLocalBoneBuffer() const { return mpLocalBones; }
    unsigned int getCurrentSlot() const { return mCurrentSlot; }

private:
    struct Slot
    {
        ZKRFastVertexFormat const* input = nullptr;
        // The planar layout of the slot's vertices; no memory of its own.
        ZKRFastVertexFormat local;
        hkQsTransform const* bones = nullptr;
        unsigned int vertexCount = 0;
        unsigned int boneCount = 0;
    };
    struct PoseCache
    {
        hkaPose const* pose = nullptr;
        int frame = 0;
        hkQsTransform const* bones = nullptr;
        unsigned int boneCount = 0;
    };

    static ZKRFastVertexFormat::MeshBufferAttributes const& localLayout();

    static inline MemoryPool* spInstance = nullptr;

    Slot mSlots[kSlotCount];
    SALMemoryAllocator32BWii mAllocator;
    JointMatrix* mpLocalBones = nullptr;
    unsigned int mRingIndex = 0;
    unsigned int mCurrentSlot = 4;
    PoseCache mPoseCache;
};
} // namespace ZKFastSkinner
