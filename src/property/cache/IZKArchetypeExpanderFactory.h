#pragma once

class IZKArchetypeExpander;

// Makes the archetype expanders of XML map loaders.
class IZKArchetypeExpanderFactory
{
public:
    virtual ~IZKArchetypeExpanderFactory() = default;
    // A new expander the caller owns.
    virtual IZKArchetypeExpander* createArchetypeExpander() const = 0;
};
