#pragma once
#include "property/keys/ZKUPropertyEnumDesc.h"

// Per-enumeration property traits. Each enumeration T used as a property type defines, in its own
// source, the constructor of its description (which adds T's entries in their fixed order) and
// getEnumDesc, and declares both specialisations in its header.
template <class T> class ZKUPropertyTraits
{
public:
    class ZKUPropertyEnumDescTyped : public ZKUPropertyEnumDesc
    {
    public:
        explicit ZKUPropertyEnumDescTyped(ZKString const& name);
    };

    // The one description of T, built on the first call and kept until the program exits.
    static ZKUPropertyEnumDesc const& getEnumDesc();
};
