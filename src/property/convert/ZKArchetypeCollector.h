#pragma once
#include "property/value/IZKPropertyVisitor.h"

class IZKErrorHandler;
class IZKUResourceManager;
class ZKArchetypePropertyMap;
class ZKUnicodeString;

// Adds the archetypes a converted map names to its archetype map, each loaded through the
// resource manager; a name that cannot be loaded is left out. Visiting an "ArchetypeList" adds
// its wide-string elements in order.
//
// Archetypes load while their map loads: a name asked for again before its own load has ended
// (maps naming each other, or one naming itself) is refused with a report, so such a loop ends.
class ZKArchetypeCollector final : public IZKPropertyVisitor
{
public:
    ZKArchetypeCollector(ZKArchetypePropertyMap& target, IZKUResourceManager const& resources,
                         IZKErrorHandler& errors)
        : mTarget(target), mResources(resources), mErrors(errors)
    {
    }

    void addArchetype(ZKUnicodeString const& name);
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;

private:
    ZKArchetypePropertyMap& mTarget;
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
};
