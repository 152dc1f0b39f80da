#pragma once
#include "core/file/ZKUResource.h"

class IZKRMorphTarget;
class ZKStringToken;

// A morph-space resource: for each mesh of a model (a group, named after the mesh), its named morph
// targets. It never changes once loaded.
class IZKRMorphSpace : public ZKUResource
{
public:
    explicit IZKRMorphSpace(ZKUResourceName const& name) : ZKUResource(name, kResourceTypeMorphSpace) {}
    static ZKUResourceType getStaticResourceType() { return kResourceTypeMorphSpace; }

    // Null when the group or its target is missing.
    virtual IZKRMorphTarget const* getMorphTarget(ZKStringToken const& group,
                                                  ZKStringToken const& name) const = 0;
};
