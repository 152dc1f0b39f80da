#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKEntityHandle;
class ZKIdentifier;
class ZKStringToken;
class ZKUMessage;

// Reads the payload of a message whose class the caller knows; nothing checks the class or the
// type id.
class ZKUTypedMessageParser
{
public:
    bool parseBoolMessage(ZKUMessage const& message) const;
    float parseFloatMessage(ZKUMessage const& message) const;
    int parseIntMessage(ZKUMessage const& message) const;
    // The int payload read bit for bit.
    unsigned int parseUnsignedIntMessage(ZKUMessage const& message) const;
    ZKStringToken const& parseStringTokenMessage(ZKUMessage const& message) const;
    ZKIdentifier const& parseIdentifierMessage(ZKUMessage const& message) const;
    // A copy of the handle of an entity-handle message.
    ZKEntityHandle parseEntityHandleMessage(ZKUMessage const& message) const;
    // getGUID of a GUID message.
    unsigned int parseGUIDMessage(ZKUMessage const& message) const;
    // The map of a property-map message.
    ZKURefCountedPtr<IZKPropertyMap> parsePropertyMapMessage(ZKUMessage const& message) const;
};
