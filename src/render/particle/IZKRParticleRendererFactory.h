#pragma once

class IZKUResourceManager;
class ZKRParticleRenderer;

// Makes renderers of one kind.
class IZKRParticleRendererFactory
{
public:
    virtual ~IZKRParticleRendererFactory() = default;
    virtual char const* getName() const = 0;
    // Null for a kind that cannot be made.
    virtual ZKRParticleRenderer* create(IZKUResourceManager const& resources) const = 0;
    virtual int getType() const = 0;
};
