#pragma once

struct ZKAResourceDumpEntry;

// Chooses the entries a resource dump lists.
class IZKAResourceDumpPredicate
{
public:
    virtual ~IZKAResourceDumpPredicate() = default;
    virtual bool allowResource(ZKAResourceDumpEntry const& entry) const = 0;
};
