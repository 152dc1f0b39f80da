#pragma once
#include "core/math/ZKUHandle.h"
#include "render/particle/ZKRParticleParameter.h"

class IZKRProcessList;
class ZKRParticleStream;
class ZKRParticleSystem;
class ZKUTransform;
class ZKUXMLNode;

// Turns the live particles of one simulator into geometry for the frame. The simulator binds it
// first of all its parts, steps it after the emitters and asks it for geometry when the scene is
// collected.
class ZKRParticleRenderer
{
public:
    using Parameters = ZKRParticleParameter::List;

    ZKRParticleRenderer() = default;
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
    // True makes the simulator fill holes with its last particle, since the renderer sorts anyway.
    virtual bool getSortByDistance() const { return false; }

    static int getStaticType() { return 0; }
    ZKUHandle getHandle() const { return mHandle; }
    void setHandle(ZKUHandle handle) { mHandle = handle; }

protected:
    ZKRParticleStream* mpStream = nullptr;

private:
    ZKUHandle mHandle = kInvalidHandle;
};
