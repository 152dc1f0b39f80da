/*
 * Builds the message under its fixed type with the backdrop's name as identifier, and clones it
 * into the messages allocation bucket.
 */
#include "game/camera/QXMainBackdropChangeMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXMessageTypes.h"

QXMainBackdropChangeMessage::QXMainBackdropChangeMessage(ZKIdentifier const& name, bool isMain)
    : ZKUIdentifierMessage(QXMessageTypes::MainBackdropChange, name), mIsMain(isMain)
{
}

ZKUMessage* QXMainBackdropChangeMessage::clone() const
{
    return new (kAllocBucketMessages) QXMainBackdropChangeMessage(*this);
}
