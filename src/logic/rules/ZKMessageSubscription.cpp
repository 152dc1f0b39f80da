/*
 * Chooses between the two kinds of subscription the bus offers.
 */
#include "logic/rules/ZKMessageSubscription.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"

void ZKMessageSubscription::subscribe(IZKUMessageHandler& bus, unsigned int type,
                                      ZKEntityHandle const& entity, bool targeted, ZKUListener* listener)
{
    // The GUID is taken only from a valid handle; a targeted request without one widens to the
    // whole type instead of failing.
    if (targeted && entity.isValid())
    {
        bus.subscribeToTargetedMessage(entity.getGUID(), type, listener);
    }
    else
    {
        bus.subscribeToMessage(type, listener);
    }
}
