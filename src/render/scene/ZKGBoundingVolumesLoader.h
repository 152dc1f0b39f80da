#pragma once
#include "core/memory/eAllocBucket.h"
#include "render/scene/IZKGBoundingVolumesLoader.h"

class IZKErrorHandler;
struct hkxMeshUserChannelInfo;

// Reads a mesh's "ZKBoundingVolumes" user channel: attributes named "section,Sphere" (centre x, y,
// z, radius) and "section,AABox" (minimum x, y, z, maximum x, y, z), each an "hkxAnimatedFloat" of
// exactly that many values. Other attributes are ignored; a name too long for its buffer is
// reported and skipped.
class ZKGBoundingVolumesLoader : public IZKGBoundingVolumesLoader
{
public:
    static constexpr char const* kZKBoundingVolumes = "ZKBoundingVolumes";
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    // Attribute names are held in a buffer of this many characters, the terminator included.
    static constexpr unsigned long kNameBufferSize = 128;

    explicit ZKGBoundingVolumesLoader(IZKErrorHandler& errors) : mErrors(errors) {}

    IZKRMeshBounds* loadBoundingVolumes(hkxMesh const& mesh, int section) const override;
    // The first of the mesh's user channel infos named exactly name, or null.
    static hkxMeshUserChannelInfo const* findUserChannelInfo(char const* name, hkxMesh const& mesh);

private:
    IZKErrorHandler& mErrors;
};
