#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKIdentifier.h"

#include <span>

class IZKEntity;
class IZKEntityRenderer;
class ZKRModelMesh;
class ZKRProcessMap;

// The entities in view, filed by render group, and the collection of their geometry each frame.
class IZKViewRenderer
{
public:
    using Groups = std::span<ZKIdentifier const>;
    using Entities = std::span<ZKEntityHandle const>;

    virtual ~IZKViewRenderer() = default;
    // The groups' entities, groups in list order and entities in the order they came, leaving out
    // those whose GUID is in ignore (when given). frameId goes to the models unchanged.
    virtual void collectGeometry(int frameId, ZKRProcessMap& map, Groups groups, Entities const* ignore) = 0;
    // The listed entities that are in view, in list order.
    virtual void collectGeometry(Entities entities, int frameId, ZKRProcessMap& map) = 0;
    // Null when the entity is not in view.
    virtual IZKEntityRenderer* getRendererForEntity(IZKEntity const& entity) = 0;
    // The entity whose model has the mesh; null when none has.
    virtual IZKEntity* getMeshOwner(ZKRModelMesh& mesh) = 0;
};
