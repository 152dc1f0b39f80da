#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/IZKRProcessList.h"

#include <vector>

class IRALDevice;
class ZKGModelMeshSkinned;

// The list of the skinning slot: every skinned mesh drawn in any pass of the frame adds itself
// here once. Processing it does nothing, since a mesh is skinned when a render list first
// prepares it in a frame; the list tells who was skinned.
class ZKRSkinnerProcessList : public IZKRProcessList
{
public:
    using Meshes =
        std::vector<ZKGModelMeshSkinned*, ZKAllocator<ZKGModelMeshSkinned*, static_cast<eAllocBucket>(13)>>;

    // Makes the skinning pool when no one has yet. The device is not used: the list draws nothing.
    explicit ZKRSkinnerProcessList(IRALDevice& device);

    void Process() override {}
    // Keeps the skinned mesh the entry's geometry belongs to (null stays null).
    void Add(ZKRProcessListEntry const& entry) override;
    bool IsEmpty() const override { return mMeshes.empty(); }
    void Reset() override { mMeshes.clear(); }
    void DeleteContainer() override {}

    Meshes const& getMeshes() const { return mMeshes; }

private:
    Meshes mMeshes;
};
