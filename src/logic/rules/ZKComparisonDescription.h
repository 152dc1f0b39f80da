#pragma once

class IZKPropertyMap;
class ZKEntityHandle;

// The run-time entries that builders write into shared descriptions: the entity a comparison is
// about and the variable table it reads (both "NotSerialized"). Descriptions are handed over const
// yet changed in place, so later readers of the same description see the entries.
class ZKComparisonDescription
{
public:
    // The description's "TransientEntityHandle", the null handle when absent.
    static ZKEntityHandle const& readEntity(IZKPropertyMap const& description);
    static void writeEntity(IZKPropertyMap const& description, ZKEntityHandle const& entity);
};
