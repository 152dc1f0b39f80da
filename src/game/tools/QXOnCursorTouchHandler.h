#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXOnCursorTouchInitializer.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInteractionModeType.h"
#include "input/ZKTouchObjectHandler.h"

class ZKEntityTracker;

// Shaking the remote while something rides on the cursor: a chain of swipes reaches the carried
// entity as the "DirectionlessChain" interaction of the "OnCursor" mode. The carried entity is the
// tracker's when the handler becomes active.
class QXOnCursorTouchHandler : public IZKAInputHandler
{
public:
    QXOnCursorTouchHandler(IIALInputState const& input, IZKWorldTouchFactory const& factory, IZKUTimekeeper const& time,
                           ZKURefCountedConstPtr<IZKPropertyMap> const& config, int player,
                           ZKSurfaceTypeAttributeMapper const* surfaces, ZKEntityTracker& tracker);

    void activate() override;
    void deactivate() override {}
    void update() override;

private:
    ZKInteractionModeType const mMode;
    QXOnCursorTouchInitializer mInitializer;
    ZKTouchObjectHandler mTouchObject;
    ZKEntityTracker& mTracker;
};
