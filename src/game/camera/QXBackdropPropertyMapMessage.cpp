/*
 * Carries a backdrop's description together with its name, under one fixed message type.
 */
#include "game/camera/QXBackdropPropertyMapMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXMessageTypes.h"

QXBackdropPropertyMapMessage::QXBackdropPropertyMapMessage(ZKURefCountedPtr<IZKPropertyMap> description,
                                                           ZKIdentifier const& name)
    : ZKPropertyMapMessage(QXMessageTypes::LoadingNewBackdropThroughPropertyMap, std::move(description)),
      mName(name)
{
}

// The copy comes from the message bucket and belongs to the caller.
ZKUMessage* QXBackdropPropertyMapMessage::clone() const
{
    return new (kAllocBucketMessages) QXBackdropPropertyMapMessage(*this);
}
