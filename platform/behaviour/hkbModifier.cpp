/*
 * Default behaviour for modifiers: updates and events do nothing, and updateWithQueue falls back
 * to update, so a subclass without events overrides just update.
 */
#include "behaviour/hkbModifier.h"

void hkbModifier::update(hkbContext const& context, hkReal timestep)
{
    static_cast<void>(context);
    static_cast<void>(timestep);
}

void hkbModifier::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    static_cast<void>(context);
    static_cast<void>(event);
}

void hkbModifier::updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(queue);
    update(context, timestep);
}
