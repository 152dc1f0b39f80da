/*
 * Keeps the bar handles and flags for others to fill through the getters; reset() forgets the
 * handles and does not destroy the entities behind them.
 */
#include "game/app/render/QXLetterboxGeometryController.h"

QXLetterboxGeometryController::QXLetterboxGeometryController(IZKEntityMgr& entityMgr,
                                                             IZKUMessageHandler& messageHandler)
    : mEntityMgr(entityMgr), mMessageHandler(messageHandler)
{
}

void QXLetterboxGeometryController::reset()
{
    mBars[0] = ZKEntityHandle::Null;
    mBars[1] = ZKEntityHandle::Null;
    mFlags[0] = mFlags[1] = false;
}
