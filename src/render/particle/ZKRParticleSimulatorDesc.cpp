/*
 * Keeps one loaded simulator as a prototype and clones it on request; a new load replaces the
 * earlier prototype even if it fails.
 */
#include "render/particle/ZKRParticleSimulatorDesc.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/particle/ZKRParticleSimulator.h"

ZKRParticleSimulatorDesc::~ZKRParticleSimulatorDesc()
{
    delete mpPrototype;
}

bool ZKRParticleSimulatorDesc::loadFromXML(ZKUXMLNode const* node, IZKUResourceManager const& resources)
{
    delete mpPrototype;
    mpPrototype = new (static_cast<eAllocBucket>(41)) ZKRParticleSimulator;
    if (mpPrototype != nullptr && mpPrototype->loadFromXML(node, resources))
    {
        // The prototype has no system, so its parts receive a null one here.
        mpPrototype->postLoad();
        return true;
    }
    delete mpPrototype;
    mpPrototype = nullptr;
    return false;
}

ZKRParticleSimulator* ZKRParticleSimulatorDesc::createSimulator() const
{
    return ZKRParticleSimulator::clone(mpPrototype);
}
