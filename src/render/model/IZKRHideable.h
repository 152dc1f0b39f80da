#pragma once
#include "render/model/ZKRModelMesh.h"

// Something whose meshes can be hidden by hidden type.
class IZKRHideable
{
public:
    virtual ~IZKRHideable() = default;
    // The combined hidden types now in force.
    virtual void setTypesHidden(ZKRModelMesh::HiddenTypes types) = 0;
};
