/*
 * Drives a touch object for the entity that the tracker holds. The constructor gives the touch
 * object its mode, its initializer and an empty set of parameters, activate hands it the entity,
 * and update only passes the call on.
 */
#include "game/tools/QXOnCursorTouchHandler.h"

#include "core/string/ZKIdentifier.h"
#include "entity/ZKEntityTracker.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

// mMode and mInitializer must stay declared before mTouchObject, which receives them while it is
// being built.
QXOnCursorTouchHandler::QXOnCursorTouchHandler(IIALInputState const& input, IZKWorldTouchFactory const& factory,
                                               IZKUTimekeeper const& time,
                                               ZKURefCountedConstPtr<IZKPropertyMap> const& config, int player,
                                               ZKSurfaceTypeAttributeMapper const* surfaces, ZKEntityTracker& tracker)
    : mMode(ZKIdentifier(ZKStringToken("OnCursor"))), mInitializer(factory, input, time, config),
      mTouchObject(mMode, mInitializer, player, surfaces), mTracker(tracker)
{
    ZKURefCountedPtr<IZKPropertyMap> const empty(
        ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(13)));
    if (empty)
    {
        mTouchObject.setTouchParameters(ZKEntityHandle(), *empty);
    }
}

void QXOnCursorTouchHandler::activate()
{
    // Read once per activation: if the tracker changes its entity later, the touch object learns
    // of it at the next activate.
    mTouchObject.setCurrentEntity(mTracker.getEntity());
}

void QXOnCursorTouchHandler::update()
{
    mTouchObject.update();
}
