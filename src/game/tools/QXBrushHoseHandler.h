#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXBrushHandler.h"
#include "physics/IZKWorldRayCast.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKSoundManager;
class IZKUMessageHandler;
class IZKUTimekeeper;

// The hose: a brush that tells the animal where it is touched, washes at a constant rate and
// sprays with the sound of the surface under the pointer.
class QXBrushHoseHandler : public QXBrushHandler
{
public:
    QXBrushHoseHandler(IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time,
                       IZKWorldRayCast::Hits const& picks, IZKUMessageHandler& bus, IZKSoundManager& sounds,
                       IIALInputState const& state, QXClosestEntityUnderCursorFinder const& finder,
                       int player, ZKURefCountedPtr<IZKPropertyMap> config, ZKCursorMotionInfo const& motion,
                       IZKErrorHandler& errors);
};
