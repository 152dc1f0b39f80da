/*
 * Builds a new positioner for each request, joining the caller's brush, input and finder with the
 * services the factory holds by reference.
 */
#include "game/tools/QXBrushPositionerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXBrushPositioner.h"

IQXBrushPositioner* QXBrushPositionerFactory::createBrushPositioner(QXBrushState& brush, IIALInputState const& state,
                                                                   QXClosestEntityUnderCursorFinder const& finder) const
{
    return new (static_cast<eAllocBucket>(13)) QXBrushPositioner(brush, state, finder, mCameras, mPickers, mTime);
}
