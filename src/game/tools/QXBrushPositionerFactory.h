/*
 * Keeps the shared services by reference, so that a caller gets a positioner by passing just its
 * own brush state, input and finder.
 */
#pragma once
#include "game/tools/IQXBrushPositionerFactory.h"

class IZKEntityRayPickerFactory;
class IZKRCameraMgr;
class IZKUTimekeeper;

// Makes brush positioners over the game's cameras, entity ray pickers and simulation time.
class QXBrushPositionerFactory : public IQXBrushPositionerFactory
{
public:
    QXBrushPositionerFactory(IZKRCameraMgr const& cameras, IZKEntityRayPickerFactory const& pickers,
                             IZKUTimekeeper const& time)
        : mCameras(cameras), mPickers(pickers), mTime(time)
    {
    }

    // Each call allocates a new positioner, and the factory keeps no pointer to it.
    IQXBrushPositioner* createBrushPositioner(QXBrushState& brush, IIALInputState const& state,
                                              QXClosestEntityUnderCursorFinder const& finder) const override;

private:
    // Not owned: these must stay alive as long as the factory is used.
    IZKRCameraMgr const& mCameras;
    IZKEntityRayPickerFactory const& mPickers;
    IZKUTimekeeper const& mTime;
};
