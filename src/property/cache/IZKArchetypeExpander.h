#pragma once

class IZKPropertyMap;
class ZKUResourceName;

// Gives a freshly loaded map the properties of the archetypes it names.
class IZKArchetypeExpander
{
public:
    virtual ~IZKArchetypeExpander() = default;
    // The map to use in place of map: map itself when it names no archetypes, else a map over it.
    virtual IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const& name) = 0;
};
