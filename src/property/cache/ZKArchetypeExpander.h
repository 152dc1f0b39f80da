#pragma once
#include "property/cache/IZKArchetypeExpander.h"

class IZKUPropertyMapCache;

// Expands "Archetype" (one 8-bit name) and "ArchetypeList" (wide names) of loaded maps with the
// descriptions the property-map cache finds; names it cannot find are left out.
class ZKArchetypeExpander : public IZKArchetypeExpander
{
public:
    explicit ZKArchetypeExpander(IZKUPropertyMapCache& cache) : mCache(cache) {}

    IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const& name) override;

private:
    IZKUPropertyMapCache& mCache;
};
