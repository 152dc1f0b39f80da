#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKPropertyMap;
class IZKPropertyVector;

// Reads the transforms of an entity's named scene nodes (its "AdditionalSceneNodes", relative to
// the entity) for the spawners that drop objects from them.
class QXSceneNodeTransformExtractor
{
public:
    using Transforms = std::vector<ZKUTransform, ZKAllocator<ZKUTransform, static_cast<eAllocBucket>(13)>>;

    explicit QXSceneNodeTransformExtractor(IZKPropertyMap const& entity);

    // Appends the transform of each named node in order; a name the entity lacks is skipped.
    void extractTransforms(IZKPropertyVector const& names, Transforms& out) const;
    // Reserves room for the entity's "SpawnNodeList" and appends their transforms.
    static void loadSpawnNodes(IZKPropertyMap const& entity, IZKPropertyMap const& description, Transforms& out);

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mNodes;
};
