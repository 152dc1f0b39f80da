#pragma once
#include "core/file/IZKUResource.h"

// A render model (resource type renderModel). The renderer gives it its drawing operations; the
// resource manager only loads and keeps it.
class IZKRModel : public IZKUResource
{
public:
    virtual bool canRender() const = 0;
    // 0 for a model without meshes.
    virtual unsigned int getNumMeshes() const = 0;
};
