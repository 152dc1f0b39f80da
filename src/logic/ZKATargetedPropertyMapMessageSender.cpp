/*
 * Fills a message from the operated map and dispatches it to the entity whose id the same map
 * holds.
 */
#include "logic/ZKATargetedPropertyMapMessageSender.h"

#include "core/message/IZKUMessageHandler.h"

#include <memory>
#include <utility>

ZKATargetedPropertyMapMessageSender::ZKATargetedPropertyMapMessageSender(IZKUMessageHandler& handler,
                                                                         ZKPropertyKey const& targetKey)
    : ZKPropertyMapPropMessageSender(handler), mTargetKey(targetKey)
{
}

void ZKATargetedPropertyMapMessageSender::operate(IZKPropertyMap& map)
{
    unsigned int const* const target = std::as_const(map).getPropertyPointerConst<unsigned int>(mTargetKey);
    if (target == nullptr)
    {
        return;
    }
    // Copied out before createMessage is given the map, so that the dispatch does not rely on a
    // pointer into it.
    unsigned int const targetId = *target;
    std::unique_ptr<ZKPropertyMapMessage> const message(createMessage(map));
    if (message)
    {
        getHandler().dispatchTargetedMessage(targetId, *message);
    }
}
