#pragma once
#include "core/math/ZKUHandle.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "render/material/ZKRMaterialCB.h"
#include "render/particle/ZKRParticleParameter.h"

class IZKRMaterial;
class IZKRProcessList;
class IZKUResourceManager;
class ZKRParticleStream;
class ZKRParticleSystem;
class ZKUTransform;
class ZKUXMLNode;

// Turns the live particles of one simulator into geometry for the frame. The simulator binds it
// first of all its parts, steps it after the emitters and asks it for geometry when the scene is
// collected. Kinds that cannot draw (the base, the segmented base) are never made by the factory.
class ZKRParticleRenderer
{
public:
    using Parameters = ZKRParticleParameter::List;
    // The material a renderer draws with when its file names none.
    static ZKUnicodeStringToken const skBaseRendererDefaultMaterial;

    explicit ZKRParticleRenderer(IZKUResourceManager const& resources) : mResources(resources) {}
    virtual ~ZKRParticleRenderer() = default;
    ZKRParticleRenderer(ZKRParticleRenderer const&) = delete;
    ZKRParticleRenderer& operator=(ZKRParticleRenderer const&) = delete;

    virtual bool bind(ZKRParticleStream* stream);
    virtual bool update(float dt);
    virtual bool collectGeometryData(IZKRProcessList& list, ZKUTransform const* transform, int count) = 0;
    virtual int getType() const { return getStaticType(); }
    virtual bool canConvertTo(int type) const { return type == getType(); }
    virtual void getParameters(Parameters& out);
    virtual void writeToXML(ZKUXMLNode* node);
    virtual void readFromXML(ZKUXMLNode const* node);
    virtual void postLoad(ZKRParticleSystem* system);
    virtual void reset();
    virtual void setMaterial(IZKRMaterial*) {}
    virtual IZKRMaterial* getMaterial() { return nullptr; }
    virtual IZKRMaterial const* getMaterial() const { return nullptr; }
    // True makes the simulator fill holes with its last particle, since the renderer sorts anyway.
    virtual bool getSortByDistance() const { return false; }
    void addMaterialCallback(ZKRMaterialCB::CallbackObject* callback) { mCallbacks.addCallback(callback); }
    void removeMaterialCallback(ZKRMaterialCB::CallbackObject const* callback)
    {
        mCallbacks.removeCallback(callback);
    }
    virtual ZKUnicodeStringToken defaultMaterial() const { return skBaseRendererDefaultMaterial; }

    static int getStaticType() { return 0; }
    ZKUHandle getHandle() const { return mHandle; }
    void setHandle(ZKUHandle handle) { mHandle = handle; }
    IZKUResourceManager const& getResourceManager() const { return mResources; }

protected:
    ZKRMaterialCB::CallbackGroup& getCallbacks() { return mCallbacks; }

    ZKRParticleStream* mpStream = nullptr;

private:
    ZKUHandle mHandle = kInvalidHandle;
    ZKRMaterialCB::CallbackGroup mCallbacks;
    IZKUResourceManager const& mResources;
};
