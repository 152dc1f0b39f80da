/*
 * Turns an operated map into a message: operate has createMessage clone the template and fill the
 * clone's payload from the map, then dispatches it and deletes it.
 */
#include "logic/ZKPropertyMapPropMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUMessageHandler.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"

#include <memory>

ZKPropertyMapPropMessageSender::ZKPropertyMapPropMessageSender(IZKUMessageHandler& handler)
    : mHandler(handler)
{
}

ZKPropertyMapMessage* ZKPropertyMapPropMessageSender::createMessage(IZKPropertyMap& map) const
{
    if (!mMessage)
    {
        return nullptr;
    }
    auto* const message = static_cast<ZKPropertyMapMessage*>(mMessage->clone());
    ZKURefCountedPtr<IZKPropertyMap> const payload = message != nullptr ? message->getVal() : nullptr;
    if (!payload)
    {
        // Without a payload there is nothing to fill, yet a non-null clone is still returned and
        // dispatched.
        return message;
    }
    // Copy-all wins over the copier and is on by default, so a copier takes effect only after
    // setCopyAll(false).
    if (mCopyAll)
    {
        ZKPropertyCopierVisitorShallow copier(*payload);
        map.acceptPropertyVisitor(copier);
    }
    else if (mCopier)
    {
        mCopier->copySelectProperties(map, *payload);
    }
    return message;
}

void ZKPropertyMapPropMessageSender::operate(IZKPropertyMap& map)
{
    std::unique_ptr<ZKPropertyMapMessage> const message(createMessage(map));
    if (message)
    {
        mHandler.dispatchMessage(*message);
    }
}
