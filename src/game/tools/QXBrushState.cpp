/*
 * Clears the brush state when the brush is out of use and fills it with one frame's result.
 */
#include "game/tools/QXBrushState.h"

#include "core/math/IZKUTimekeeper.h"
#include "input/ZKCursorMotionInfo.h"

void QXBrushState::resetBrushState()
{
    // Position, normal, motion, colour and time keep their last values.
    touching = false;
    touchStarted = false;
    previousTouching = false;
    actionHeld = false;
    updated = false;
    target = nullptr;
    transform.makeIdentity();
}

void QXBrushState::updateBrushState(ZKUVector3 const& newPosition, ZKUVector3 const& newNormal, bool isTouching,
                                    ZKUVector2 const& uv, ZKUColor const& newColour, IZKUTimekeeper const& clock)
{
    // Must run before previousTouching is overwritten below: two touching updates in a row give
    // true, then false.
    touchStarted = isTouching && !previousTouching;
    touching = isTouching;
    previousTouching = isTouching;
    position = newPosition;
    motion = cursorMotion.motion;
    normal = newNormal;
    time = clock.getTimeSinceStartup();
    colour = newColour;
    textureCoordinate = uv;
    updated = true;
}
