/*
 * Holds what morphable sources share: the base source, the morph instance, the buffer for morphed
 * vertices and the list of weighted sections. A derived morphVertices copies the base's data in
 * through gatherBaseData and then applies what gatherWeightedSections returns.
 */
#include "render/model/ZKRMorphableMeshSource.h"

#include "core/string/ZKStringToken.h"

#include <cstring>
#include <utility>

ZKRMorphableMeshSource::ZKRMorphableMeshSource(ZKURefCountedPtr<IZKRMeshSource> base,
                                               ZKURefCountedPtr<ZKRMorphInstance> instance)
    : mBase(std::move(base)), mInstance(std::move(instance))
{
}

ZKRMorphableMeshSource::~ZKRMorphableMeshSource()
{
    deallocateMorphedVertsBuffer();
}

void ZKRMorphableMeshSource::bake()
{
    // Must run while the instance is still held, since the weights come from it; afterwards the
    // buffer keeps the final shape.
    morphVertices();
    mBaked = true;
    mInstance = nullptr;
    mWeightedSections.clear();
}

// Overwrites the buffer pointer, so call it only while no buffer is held.
void ZKRMorphableMeshSource::allocateMorphedVerts(unsigned long bytes) const
{
    mpMorphedVerts = static_cast<unsigned char*>(mAllocator.allocate(bytes, kAllocBucket));
    mMorphedBytes = mpMorphedVerts != nullptr ? bytes : 0;
}

bool ZKRMorphableMeshSource::gatherBaseData(unsigned long bytes, void const* data) const
{
    allocateMorphedVertsBuffer(bytes);
    if (mpMorphedVerts == nullptr || mMorphedBytes < bytes)
    {
        return false;
    }
    // Copying the base again wipes out the previous morph, which the differences would otherwise
    // be added to.
    std::memcpy(mpMorphedVerts, data, bytes);
    return true;
}

void ZKRMorphableMeshSource::deallocateMorphedVertsBuffer() const
{
    mAllocator.deallocate(mpMorphedVerts);
    // Reset together with the size, so that a later allocateMorphedVertsBuffer sees no buffer and
    // makes a new one.
    mpMorphedVerts = nullptr;
    mMorphedBytes = 0;
}

ZKRMorphInstance::MeshSectionInstances const& ZKRMorphableMeshSource::gatherWeightedSections() const
{
    if (mInstance)
    {
        mInstance->getWeightedSections(mWeightedSections, mBase->getName(), mBase->getSection());
    }
    // Without an instance the list stays as it was last left; after bake that is empty. The
    // reference is to a shared member that the next gathering overwrites.
    return mWeightedSections;
}
