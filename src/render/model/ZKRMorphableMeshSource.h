#pragma once
#include "core/memory/SALAlignedMemoryAllocator.h"
#include "render/IZKRMeshSource.h"
#include "render/model/ZKRMorphInstance.h"

// A mesh source that serves a morphed private copy of another source's vertex data, rebuilt from the
// unmorphed data by its morph instance each time the vertex layout is asked for, until it is baked:
// then it morphs once more, lets the instance go and serves the frozen copy. The layout request is
// const, so the copy and the reused list of weighted sections are kept as mutable caches.
class ZKRMorphableMeshSource : public IZKRMeshSource
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(35);

    ZKRMorphableMeshSource(ZKURefCountedPtr<IZKRMeshSource> base,
                           ZKURefCountedPtr<ZKRMorphInstance> instance);
    ~ZKRMorphableMeshSource() override;
    ZKRMorphableMeshSource(ZKRMorphableMeshSource const&) = delete;
    ZKRMorphableMeshSource& operator=(ZKRMorphableMeshSource const&) = delete;

    unsigned int getNumVertices() const override { return mBase->getNumVertices(); }
    unsigned int getNumIndices() const override { return mBase->getNumIndices(); }
    unsigned short const* getIndexData() const override { return mBase->getIndexData(); }
    // True once baked.
    bool isStatic() const override { return mBaked; }
    ZKStringToken getName() const override { return mBase->getName(); }
    int getSection() const override { return mBase->getSection(); }

    // Makes the morphed buffer of that size unless one exists.
    virtual void allocateMorphedVertsBuffer(unsigned long bytes) const = 0;
    // Rebuilds the morphed copy from the base data.
    virtual void morphVertices() const = 0;
    // Morphs one last time and keeps that result for good.
    void bake();

protected:
    IZKRMeshSource const& getBaseSource() const { return *mBase; }
    // Null before the first morph (or without memory).
    unsigned char* getMorphedVerts() const { return mpMorphedVerts; }
    unsigned long getMorphedBytes() const { return mMorphedBytes; }
    void allocateMorphedVerts(unsigned long bytes) const;
    // Copies bytes of base data into the morphed buffer (allocated first when there is none); false
    // when the buffer is missing or too small.
    bool gatherBaseData(unsigned long bytes, void const* data) const;
    void deallocateMorphedVertsBuffer() const;
    // The instance's weighted sections of the base's mesh section, in the reused list; empty once
    // baked.
    ZKRMorphInstance::MeshSectionInstances const& gatherWeightedSections() const;

private:
    mutable SALAlignedMemoryAllocator<unsigned char, 32> mAllocator;
    ZKURefCountedPtr<IZKRMeshSource> mBase;
    mutable unsigned char* mpMorphedVerts = nullptr;
    mutable unsigned long mMorphedBytes = 0;
    ZKURefCountedPtr<ZKRMorphInstance> mInstance;
    mutable ZKRMorphInstance::MeshSectionInstances mWeightedSections;
    bool mBaked = false;
};
