#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXBrushHandler.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUTimekeeper;

// The hose: a brush that tells the animal where it is touched and washes at a constant rate.
class QXBrushHoseHandler : public QXBrushHandler
{
public:
    QXBrushHoseHandler(IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time,
                       IIALInputState const& state, QXClosestEntityUnderCursorFinder const& finder, int player,
                       ZKURefCountedPtr<IZKPropertyMap> config, ZKCursorMotionInfo const& motion,
                       IZKErrorHandler& errors);
};
