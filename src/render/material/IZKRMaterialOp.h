#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKRMaterial;

// An operation a model runs over every material it draws with: each material in, the material to
// use from then on out (the same one, a replacement or a changed copy).
class IZKRMaterialOp
{
public:
    virtual ~IZKRMaterialOp() = default;
    virtual ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) = 0;
};
