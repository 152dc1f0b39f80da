#pragma once
#include "property/cache/IZKArchetypeExpanderFactory.h"

class IZKUResourceManager;

// Expanders that fill "Archetype" references from the resource manager's property-map cache.
class QXArchetypeExpanderFactory : public IZKArchetypeExpanderFactory
{
public:
    explicit QXArchetypeExpanderFactory(IZKUResourceManager& resources) : mResources(resources) {}

    IZKArchetypeExpander* createArchetypeExpander() const override;

private:
    IZKUResourceManager& mResources;
};
