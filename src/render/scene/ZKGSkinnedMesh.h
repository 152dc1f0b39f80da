/*
 * Adds to a mesh the binding and skeleton it is skinned with; both are plain pointers that are not
 * freed here, so they must stay alive while the mesh is used.
 */
#pragma once
#include "render/scene/ZKGMesh.h"

struct hkaMeshBinding;
struct hkaSkeleton;

// A kit mesh skinned to a skeleton by a binding.
class ZKGSkinnedMesh : public ZKGMesh
{
public:
    ZKGSkinnedMesh(hkxMesh const* mesh, hkaMeshBinding const* binding, hkaSkeleton const* skeleton)
        : ZKGMesh(mesh), mpBinding(binding), mpSkeleton(skeleton)
    {
    }

    hkaMeshBinding const* getBinding() const { return mpBinding; }
    hkaSkeleton const* getSkeleton() const { return mpSkeleton; }

private:
    hkaMeshBinding const* mpBinding;
    hkaSkeleton const* mpSkeleton;
};
