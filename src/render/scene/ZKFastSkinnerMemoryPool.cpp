/*
 * Keeps the inputs of the meshes being skinned in a ring of slots, next to one joint-matrix buffer
 * and a cache of the last pose read. For a mesh, fetchPose has to run before setupNextSlot,
 * because the slot copies the bone pointer and count that the cache holds at that moment. The
 * getters then read the slot made current last. Inputs and bones are borrowed pointers, so they
 * must stay valid for as long as the slot is read.
 */
#include "render/scene/ZKFastSkinnerMemoryPool.h"

#include "animkit/hkaPose.h"
#include "core/memory/ZKMemoryOperators.h"

namespace ZKFastSkinner
{
MemoryPool* MemoryPool::CreateInstanceIfNeeded()
{
    if (spInstance == nullptr)
    {
        spInstance = new (kAllocBucket) MemoryPool();
    }
    return spInstance;
}

void MemoryPool::DestroyInstance()
{
    delete spInstance;
    spInstance = nullptr;
}

ZKRFastVertexFormat::MeshBufferAttributes const& MemoryPool::localLayout()
{
    static ZKRFastVertexFormat::MeshBufferAttributes const layout = []
    {
        using Format = ZKRFastVertexFormat;
        Format::MeshBufferAttributes attributes;
        for (Format::VE_Types_Enum type :
             {Format::VE_Position, Format::VE_Normal, Format::VE_Tangent, Format::VE_Binormal})
        {
            attributes.SetSize(type, 4, 3, 1);
        }
        attributes.SetSize(Format::VE_SkinWeights, sizeof(ZKPackedJointWeight), 1, 1);
        attributes.ComputeLayout(Format::kLayoutSeparate, kVertexCapacity);
        return attributes;
    }();
    return layout;
}

MemoryPool::MemoryPool()
    : mpLocalBones(
          static_cast<JointMatrix*>(mAllocator.allocate(kBoneCapacity * sizeof(JointMatrix), kAllocBucket)))
{
    for (Slot& slot : mSlots)
    {
        slot.local = ZKRFastVertexFormat(kVertexCapacity, localLayout());
    }
}

MemoryPool::~MemoryPool()
{
    mAllocator.deallocate(mpLocalBones);
}

bool MemoryPool::fetchPose(hkaPose& pose, int frame)
{
    // The key is the pose's address and the frame number, not its contents, so meshes drawn one
    // after another from one pose in a frame share a single sync.
    if (mPoseCache.pose == &pose && mPoseCache.frame == frame)
    {
        return false;
    }
    std::vector<hkQsTransform> const& bones = pose.getSyncedPoseModelSpace();
    mPoseCache = {&pose, frame, bones.data(), static_cast<unsigned int>(bones.size())};
    return true;
}

void MemoryPool::setupNextSlot(ZKRFastVertexFormat const* input)
{
    // With five slots, index 3 moves to 4 and 4 wraps to 0, so a slot is overwritten by the fifth
    // call after the one that filled it.
    mRingIndex = (mRingIndex + 1) % kSlotCount;
    mCurrentSlot = mRingIndex;
    Slot& slot = mSlots[mCurrentSlot];
    slot.input = input;
    slot.vertexCount = input != nullptr ? input->getVertexCount() : 0;
    slot.bones = mPoseCache.bones;
    slot.boneCount = mPoseCache.boneCount;
}

bool MemoryPool::GetCurrentMeshHasTangents() const
{
    ZKRFastVertexFormat const* const input = GetLockedInputVertexBuffer();
    return input != nullptr && input->GetVertexFormat()[ZKRFastVertexFormat::VE_Tangent].componentSize != 0;
}
} // namespace ZKFastSkinner
