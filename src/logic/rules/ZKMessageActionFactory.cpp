/*
 * Gives derived action factories their message in one step: the nested map is taken from the
 * description and, if present, handed to the message factory.
 */
#include "logic/rules/ZKMessageActionFactory.h"

#include "core/message/IZKUMessageFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<ZKUMessage> ZKMessageActionFactory::readMessage(IZKPropertyMap const& description) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const message = description.getPropertyMapConst(kPropMapToken);
    return ZKURefCountedPtr<ZKUMessage>(message ? mMessages.createMessage(*message) : nullptr);
}
