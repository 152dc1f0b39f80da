#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXBrushHandler.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUTimekeeper;

// The brush, soapy brush and muddy hand: a brush that tells the animal where it is touched and
// cleans (or dirties) it by the tool's data.
class QXBrushGroomingHandler : public QXBrushHandler
{
public:
    QXBrushGroomingHandler(IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time,
                           IIALInputState const& state, int player, ZKURefCountedPtr<IZKPropertyMap> config,
                           ZKCursorMotionInfo const& motion, QXBrushState::BrushType type,
                           QXClosestEntityUnderCursorFinder const& finder, IZKErrorHandler& errors);
};
