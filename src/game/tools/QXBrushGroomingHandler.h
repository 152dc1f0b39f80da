#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXBrushHandler.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUForceFeedbackManager;
class IZKUTimekeeper;
class QXRolloverSoundHandler;

// The brush, soapy brush and muddy hand: a brush that sounds and rumbles as it sweeps over the
// animal, tells the animal where it is touched and cleans (or dirties) it by the tool's data.
class QXBrushGroomingHandler : public QXBrushHandler
{
public:
    // Takes the rollover sound handler.
    QXBrushGroomingHandler(IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time,
                           IZKUForceFeedbackManager& rumble, IIALInputState const& state, int player,
                           ZKURefCountedPtr<IZKPropertyMap> config, QXRolloverSoundHandler* rollover,
                           ZKCursorMotionInfo const& motion, QXBrushState::BrushType type,
                           QXClosestEntityUnderCursorFinder const& finder, IZKErrorHandler& errors);
};
