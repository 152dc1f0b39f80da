#pragma once
#include "core/math/ZKURefCounted.h"

class IZKEntity;
class ZKRCollisionResult;
class ZKULineSegment;

// Tests rays against one chosen entity.
class IZKEntityRayPicker : public ZKURefCounted
{
public:
    virtual ~IZKEntityRayPicker() = default;
    // True when result then holds a hit on the target.
    virtual bool intersectRay(ZKULineSegment const& segment, ZKRCollisionResult& result) const = 0;
    // Null for no target.
    virtual void setTargetEntity(IZKEntity* entity) = 0;
};
