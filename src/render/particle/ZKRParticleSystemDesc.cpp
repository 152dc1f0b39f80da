/*
 * Turns the elements of an XML document into prototype simulators and makes running systems from
 * them. loadFromXML fills the list, which the description owns and its destructor deletes.
 * createSystem only reads that list, so one description can serve many systems.
 */
#include "render/particle/ZKRParticleSystemDesc.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleSimulatorDesc.h"
#include "render/particle/ZKRParticleSystem.h"

#include <string>

ZKRParticleSystemDesc::~ZKRParticleSystemDesc()
{
    for (ZKRParticleSimulatorDesc* simulator : mSimulators)
    {
        delete simulator;
    }
}

void ZKRParticleSystemDesc::loadFromXML(ZKUXMLNode const* document, IZKUResourceManager const& resources)
{
    if (document == nullptr)
    {
        return;
    }
    ZKRParticleErrors::beginFile(ZKRParticleErrors::narrow(mName));
    for (ZKUXMLNode const* node = document->getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        // Comments and text between the simulators are no simulators.
        if (node->getType() != ZKUXMLNode::ELEMENT)
        {
            continue;
        }
        // Checked before anything is built, so a seventeenth element is never loaded, and
        // returning here gives one report however many follow.
        if (mSimulators.size() == ZKRParticleSystem::kMaxSimulators)
        {
            std::string const text = "Particle system " + ZKRParticleErrors::narrow(mName) +
                                     ": more than 16 simulators; the extra ones are left out.";
            ZKRParticleErrors::report(text.c_str());
            return;
        }
        auto* const simulator = new (static_cast<eAllocBucket>(27)) ZKRParticleSimulatorDesc;
        if (simulator != nullptr && simulator->loadFromXML(node, resources))
        {
            mSimulators.push_back(simulator);
            continue;
        }
        // Reached when the element did not load or no memory was had; deleting null does nothing.
        delete simulator;
    }
}

ZKURefCountedPtr<ZKRParticleSystem> ZKRParticleSystemDesc::createSystem(eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKRParticleSystem> system(new (bucket) ZKRParticleSystem(mName));
    if (system == nullptr)
    {
        return nullptr;
    }
    for (ZKRParticleSimulatorDesc const* simulator : mSimulators)
    {
        // addSimulator turns away a null simulator, so one that could not be made is left out and
        // the rest still go in.
        system->addSimulator(simulator->createSimulator(), true);
    }
    system->postLoad();
    return system;
}
