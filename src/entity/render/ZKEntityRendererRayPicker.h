#pragma once
#include "entity/render/IZKEntityRayPicker.h"

class IZKEntityRenderer;
class IZKViewRenderer;

// Tests rays against the render model of the target entity, as the view renderer draws it.
class ZKEntityRendererRayPicker : public IZKEntityRayPicker
{
public:
    explicit ZKEntityRendererRayPicker(IZKViewRenderer& viewRenderer) : mViewRenderer(viewRenderer) {}

    // False without a target in view.
    bool intersectRay(ZKULineSegment const& segment, ZKRCollisionResult& result) const override;
    // The target's renderer is looked up now; an entity not in view leaves none.
    void setTargetEntity(IZKEntity* entity) override;

private:
    IZKViewRenderer& mViewRenderer;
    IZKEntityRenderer* mpTarget = nullptr;
};
