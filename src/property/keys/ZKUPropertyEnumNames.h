#pragma once

class IZKErrorHandler;
class ZKUPropertyEnumDesc;

// Enumerated property values as data files write them: by the exact, case-sensitive name of an
// entry of the enumeration's description. A name that matches no entry still gives a value, so that
// loading goes on, and is reported, so that the mistake in the data shows.
class ZKUPropertyEnumNames
{
public:
    // From an XML property file: an unknown name gives the last entry's value (0 for a description
    // without entries).
    static int valueFromXMLName(ZKUPropertyEnumDesc const& desc, char const* name, IZKErrorHandler& errors);
    // From a binary property-map file: an unknown name gives the first entry's value.
    static int valueFromBinaryName(ZKUPropertyEnumDesc const& desc, char const* name,
                                   IZKErrorHandler& errors);
    // The name a value is saved as: that of the first entry with the value, "" when none has it.
    static char const* nameFromValue(ZKUPropertyEnumDesc const& desc, int value);
};
