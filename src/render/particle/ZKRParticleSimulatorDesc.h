#pragma once

class IZKUResourceManager;
class ZKRParticleSimulator;
class ZKUXMLNode;

// One simulator element of a particle-system file, kept as a loaded prototype that every new
// system copies.
class ZKRParticleSimulatorDesc
{
public:
    ZKRParticleSimulatorDesc() = default;
    ~ZKRParticleSimulatorDesc();
    ZKRParticleSimulatorDesc(ZKRParticleSimulatorDesc const&) = delete;
    ZKRParticleSimulatorDesc& operator=(ZKRParticleSimulatorDesc const&) = delete;

    // False, and no prototype, when the node does not load.
    bool loadFromXML(ZKUXMLNode const* node, IZKUResourceManager const& resources);
    // A copy of the prototype; null without one or when the copy fails.
    ZKRParticleSimulator* createSimulator() const;

private:
    ZKRParticleSimulator* mpPrototype = nullptr;
};
