#pragma once

class IZKArchetypeExpander;

// Makes the archetype expanders of the XML map loaders.
class IZKArchetypeExpanderFactory
{
public:
    virtual ~IZKArchetypeExpanderFactory() = default;
    // A new expander, owned by the caller.
    virtual IZKArchetypeExpander* createArchetypeExpander() const = 0;
};
