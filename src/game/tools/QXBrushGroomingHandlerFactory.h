#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/QXBrushState.h"

class IIALInputState;
class IQXBrushPositionerFactory;
class IZKErrorHandler;
class IZKSoundManager;
class IZKUForceFeedbackManager;
class IZKPropertyMap;
class IZKUTimekeeper;
class QXBrushGroomingHandler;
class QXClosestEntityUnderCursorFinder;
class ZKCursorMotionInfoContainer;

// Builds the grooming tools of every player, each with its player's cursor motion record and its
// own rollover sound over the tool's data.
class QXBrushGroomingHandlerFactory
{
public:
    QXBrushGroomingHandlerFactory(IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time,
                                  IZKSoundManager& sounds, IZKUForceFeedbackManager& rumble,
                                  ZKCursorMotionInfoContainer const& motions, IZKErrorHandler& errors)
        : mPositioners(positioners), mTime(time), mSounds(sounds), mRumble(rumble), mMotions(motions),
          mErrors(errors)
    {
    }

    // A new handler the caller owns; null for a player without a motion record.
    QXBrushGroomingHandler* createHandler(IIALInputState const& state,
                                          QXClosestEntityUnderCursorFinder const& finder, int player,
                                          ZKURefCountedPtr<IZKPropertyMap> config,
                                          QXBrushState::BrushType type) const;

private:
    IQXBrushPositionerFactory const& mPositioners;
    IZKUTimekeeper const& mTime;
    IZKSoundManager& mSounds;
    IZKUForceFeedbackManager& mRumble;
    ZKCursorMotionInfoContainer const& mMotions;
    IZKErrorHandler& mErrors;
};
