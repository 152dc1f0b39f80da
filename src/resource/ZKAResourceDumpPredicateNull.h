/*
 * Accepts each entry without looking at it, so a dump leaves nothing out.
 */
#pragma once
#include "resource/IZKAResourceDumpPredicate.h"

// Lists every entry.
class ZKAResourceDumpPredicateNull : public IZKAResourceDumpPredicate
{
public:
    bool allowResource(ZKAResourceDumpEntry const&) const override { return true; }
};
