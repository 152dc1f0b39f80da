/*
 * Reads message payloads by casting the base reference down to the class each method expects. The
 * method called must match the class the message was built as, because a mismatch is undefined
 * behaviour and not an error result. The parser keeps no state, so its methods can be called in
 * any order.
 */
#include "core/message/ZKUTypedMessageParser.h"

#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "property/value/IZKPropertyMap.h"

bool ZKUTypedMessageParser::parseBoolMessage(ZKUMessage const& message) const
{
    return static_cast<ZKUBoolMessage const&>(message).getValue();
}

float ZKUTypedMessageParser::parseFloatMessage(ZKUMessage const& message) const
{
    return static_cast<ZKUFloatMessage const&>(message).getValue();
}

int ZKUTypedMessageParser::parseIntMessage(ZKUMessage const& message) const
{
    return static_cast<ZKUIntMessage const&>(message).getValue();
}

unsigned int ZKUTypedMessageParser::parseUnsignedIntMessage(ZKUMessage const& message) const
{
    // The payload travels as an int, so with 32-bit ints a stored -1 comes back as 4294967295.
    return static_cast<unsigned int>(parseIntMessage(message));
}

ZKStringToken const& ZKUTypedMessageParser::parseStringTokenMessage(ZKUMessage const& message) const
{
    // The reference leads into the message itself, so it must not be used after the message is
    // destroyed.
    return static_cast<ZKUStringTokenMessage const&>(message).getValue();
}

ZKIdentifier const& ZKUTypedMessageParser::parseIdentifierMessage(ZKUMessage const& message) const
{
    return static_cast<ZKUIdentifierMessage const&>(message).getValue();
}

ZKEntityHandle ZKUTypedMessageParser::parseEntityHandleMessage(ZKUMessage const& message) const
{
    return static_cast<ZKUEntityHandleMessage const&>(message).getEntity();
}

unsigned int ZKUTypedMessageParser::parseGUIDMessage(ZKUMessage const& message) const
{
    return static_cast<ZKUGUIDMessage const&>(message).getGUID();
}

ZKURefCountedPtr<IZKPropertyMap>
ZKUTypedMessageParser::parsePropertyMapMessage(ZKUMessage const& message) const
{
    // The returned pointer holds its own count, so the map can outlive the message.
    return static_cast<ZKPropertyMapMessage const&>(message).getVal();
}
