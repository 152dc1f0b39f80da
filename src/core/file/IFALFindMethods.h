#pragma once
#include "core/file/FALDeviceRegistry.h"

class IFALFindData;

// Directory listing with a `*` wildcard on one storage device, found per virtual device through the
// registry.
class IFALFindMethods : public FALDeviceRegistry<IFALFindMethods>
{
public:
    virtual ~IFALFindMethods() = default;
    // Starts a search for "folder/name pattern"; on success out holds the first entry found and
    // goes back through FALFindClose.
    virtual bool FALFindFirstFile(char16_t const* pattern, IFALFindData*& out) = 0;
    // False when no further entry matches.
    virtual bool FALFindNextFile(IFALFindData* data) = 0;
    virtual bool FALFindClose(IFALFindData* data) = 0;
};
