#pragma once
#include "core/file/IZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/memory/eAllocBucket.h"

#include <memory>
#include <vector>

class IZKUResourceManager;
class ZKRParticleSimulatorDesc;
class ZKRParticleSystem;
class ZKUXMLNode;

// A particle-system file (resource type psys): one loaded prototype simulator per top-level
// element, from which live systems are made.
class ZKRParticleSystemDesc : public IZKUResource
{
public:
    static constexpr ZKUResourceType getStaticResourceType() { return kResourceTypePSys; }

    ZKRParticleSystemDesc() = default;
    explicit ZKRParticleSystemDesc(ZKUResourceName const& name) : mName(name) {}
    ~ZKRParticleSystemDesc() override;

    // Every top-level element of the document, in order; elements that do not load are left out.
    void loadFromXML(ZKUXMLNode const* document, IZKUResourceManager const& resources);
    // A new system holding copies of the prototypes, handles numbered from 0, post-loaded.
    virtual ZKURefCountedPtr<ZKRParticleSystem> createSystem(eAllocBucket bucket) const;
    ZKUResourceName const& getResourceName() const override { return mName; }
    ZKUResourceType getResourceType() const override { return kResourceTypePSys; }
    unsigned int getResourceSize() const override { return 0; }
    std::size_t getSimulatorCount() const { return mSimulators.size(); }

private:
    ZKUResourceName mName;
    std::vector<ZKRParticleSimulatorDesc*, ZKAllocator<ZKRParticleSimulatorDesc*, static_cast<eAllocBucket>(50)>>
        mSimulators;
};
