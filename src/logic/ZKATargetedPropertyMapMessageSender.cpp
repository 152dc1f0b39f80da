#include "logic/ZKATargetedPropertyMapMessageSender.h"

#include "core/message/IZKUMessageHandler.h"

#include <memory>

ZKATargetedPropertyMapMessageSender::ZKATargetedPropertyMapMessageSender(IZKUMessageHandler& handler,
                                                                         ZKPropertyKey const& targetKey)
    : ZKPropertyMapPropMessageSender(handler), mTargetKey(targetKey)
{
}

void ZKATargetedPropertyMapMessageSender::operate(IZKPropertyMap& map)
{
    std::unique_ptr<ZKPropertyMapMessage> const message(createMessage(map));
    if (message)
    {
        getHandler().dispatchTargetedMessage(map.getUnsignedInt(mTargetKey), *message);
    }
}
