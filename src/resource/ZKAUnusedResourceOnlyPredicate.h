#pragma once
#include "resource/IZKAResourceDumpPredicate.h"

// Lists no entry: the cache keeps no usage record to tell unused resources apart, so an unused
// dump holds only its header.
class ZKAUnusedResourceOnlyPredicate : public IZKAResourceDumpPredicate
{
public:
    bool allowResource(ZKAResourceDumpEntry const&) const override { return false; }
};
