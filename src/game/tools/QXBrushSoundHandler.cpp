/*
 * Switches an owned rollover sound handler according to the brush's touching flag and its entry
 * into and exit from the world.
 */
#include "game/tools/QXBrushSoundHandler.h"

#include "game/tools/QXBrushState.h"
#include "game/tools/QXRolloverSoundHandler.h"
#include "property/value/IZKPropertyMap.h"

// The pointer is used without a check later, so it must not be null.
QXBrushSoundHandler::QXBrushSoundHandler(QXBrushState const& brush, QXRolloverSoundHandler* rollover)
    : mBrush(brush), mRollover(rollover)
{
}

QXBrushSoundHandler::~QXBrushSoundHandler() = default;

void QXBrushSoundHandler::handleBrushAddedToWorld()
{
    mRollover->activate();
}

void QXBrushSoundHandler::handleBrushRemovedFromWorld()
{
    mRollover->deactivate();
}

void QXBrushSoundHandler::update()
{
    if (mBrush.touching)
    {
        mRollover->update();
    }
    else
    {
        // A later touch goes straight to update, without a new activate.
        mRollover->deactivate();
    }
}
