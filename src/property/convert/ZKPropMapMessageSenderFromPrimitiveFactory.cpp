/*
 * Builds a message sender operator from the map inside the converted value. The create method
 * first looks for that inner map and its "msg", and only then allocates a sender, which
 * createFromPropMap fills in and wraps. That second step takes the sender as a parameter, so it
 * can also set up one made elsewhere.
 */
#include "property/convert/ZKPropMapMessageSenderFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKPropertyMapPropMessageSender.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropMapMessageSenderFromPrimitiveFactory::create(eAllocBucket bucket,
                                                                    ZKPropertyValue const& value) const
{
    IZKPropertyMap* const inner = findInnerMapWithMessage(value);
    return inner != nullptr
               ? createFromPropMap(bucket, *inner, new (bucket) ZKPropertyMapPropMessageSender(mHandler))
               : nullptr;
}

ZKPropertyValue*
ZKPropMapMessageSenderFromPrimitiveFactory::createFromPropMap(eAllocBucket bucket, IZKPropertyMap& inner,
                                                              ZKPropertyMapPropMessageSender* sender) const
{
    // Takes the reference before anything can return, so the sender is not leaked. The pointer has
    // the operator type, which makes the returned value an operator value.
    ZKURefCountedPtr<IZKPropertyMapOperator> const held(sender);
    if (sender == nullptr)
    {
        return nullptr;
    }
    auto const* message = inner.getCheckedPointer<ZKURefCountedPtr<ZKUMessage>>(kmsgToken);
    // The cast below is valid only after isPropertyMapMessage has confirmed the kind. A message of
    // another kind leaves the sender without one, but the sender is still returned.
    if (message != nullptr && *message && (*message)->isPropertyMapMessage())
    {
        sender->setMessageToSend(static_cast<ZKPropertyMapMessage*>(message->get()));
    }
    auto const* copier = inner.getCheckedPointer<ZKURefCountedPtr<ZKSelectPropertyCopier>>(kPropCopierToken);
    sender->setPropertyCopier(copier != nullptr ? *copier : nullptr);
    bool const* copyAll = inner.getCheckedPointer<bool>(kCopyAllToken);
    // Only a "CopyAll" that is present and false turns this off.
    sender->setCopyAll(copyAll == nullptr || *copyAll);
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, held);
}

IZKPropertyMap*
ZKPropMapMessageSenderFromPrimitiveFactory::findInnerMapWithMessage(ZKPropertyValue const& value)
{
    IZKPropertyMap* const inner = getHeldPropertyMap(value);
    // Tests only that "msg" is present; its type is checked later, in createFromPropMap.
    if (inner == nullptr || (*inner)[kmsgToken].getBaseValue() == nullptr)
    {
        return nullptr;
    }
    return inner;
}
