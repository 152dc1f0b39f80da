#pragma once
#include "entity/render/eZKRenderPass.h"

class IZKRMeshBounds;
class IZKRModelOp;
class ZKRCollisionResult;
class ZKRProcessMap;
class ZKULineSegment;

// Draws one entity: its model at the entity's place, in the passes the entity allows.
class IZKEntityRenderer
{
public:
    virtual ~IZKEntityRenderer() = default;
    // Hands the model's geometry to the map's enabled slots; frameId is the renderer's.
    virtual void collectGeometry(int frameId, ZKRProcessMap& map) = 0;
    // segment in world space; true when result then holds a hit on the model.
    virtual bool rayPick(ZKULineSegment const& segment, ZKRCollisionResult& result) const = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void setEnableRenderPass(eZKRenderPass pass, bool enable) = 0;
    // The model becomes what the operation makes of it; false without a model.
    virtual bool runModelOp(IZKRModelOp& op) = 0;
    virtual void collectWorldSpaceBounds(IZKRMeshBounds& bounds) const = 0;
};
