#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKUResourceManager;
class ZKPropertyValue;

// Loads the property map a value names: settings name their files as unicode string tokens, other
// data (hint files, slot lists) as resource names. Anything else, or an invalid name, gives none.
class QXNamedMapLoader
{
public:
    static ZKURefCountedConstPtr<IZKPropertyMap> load(IZKUResourceManager& resources, ZKPropertyValue const& name);
};
