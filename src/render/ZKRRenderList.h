#pragma once

class IRALDevice;
class IZKRMaterial;
class ZKRCamera;
class ZKRGeometryData;
class ZKUTransform;
class ZKUVector3;
struct ZKRRenderListEntry;

namespace ZKRMaterialCB
{
class CallbackGroup;
}

// What one pass of a frame draws: geometry collected, then drawn in an order of the list's own.
class ZKRRenderList
{
public:
    virtual ~ZKRRenderList() = default;
    // The camera's position is what alpha geometry is ordered by; source is kept with the entry.
    virtual void add(ZKRGeometryData* geometry, IZKRMaterial* material, ZKUTransform const* transform,
                     ZKRCamera const& camera, ZKUVector3 const& position,
                     ZKRMaterialCB::CallbackGroup* callbacks, ZKRRenderListEntry* source) = 0;
    virtual void render(IRALDevice& device) = 0;
    // Forgets the entries; their storage stays for the next frame.
    virtual void reset() = 0;
    virtual bool isEmpty() const = 0;
};
