#pragma once
#include "core/math/ZKUVector3.h"

class IZKRMaterial;
class ZKRCamera;
class ZKRGeometryData;
class ZKUTransform;

namespace ZKRMaterialCB
{
class CallbackGroup;
}

// Takes the geometry a collector hands it and does the list's work with it: draws it, skins it,
// tests it for occlusion. Collectors never know which.
class IZKRProcessList
{
public:
    // One piece of geometry. It refers to the position it was built with, so it lives only
    // within the statement that builds it; lists copy what they keep.
    struct ZKRProcessListEntry
    {
        ZKRProcessListEntry(ZKRGeometryData* geometry, IZKRMaterial* material, ZKUTransform const* transform,
                            ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup* callbacks)
            : geometry(geometry), material(material), transform(transform), position(position),
              callbacks(callbacks)
        {
        }

        ZKRGeometryData* geometry;
        IZKRMaterial* material;
        ZKUTransform const* transform;
        ZKUVector3 const& position;
        ZKRMaterialCB::CallbackGroup* callbacks;
    };

    virtual ~IZKRProcessList() = default;
    virtual void Process() = 0;
    virtual void Add(ZKRProcessListEntry const& entry) = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Reset() = 0;
    virtual void BindCamera(ZKRCamera const*) {}
    // Null for a list that keeps no camera.
    virtual ZKRCamera const* GetCamera() const { return nullptr; }
    // Deletes the container the list feeds, when it owns one.
    virtual void DeleteContainer() = 0;
};

using ZKRProcessListEntry = IZKRProcessList::ZKRProcessListEntry;
