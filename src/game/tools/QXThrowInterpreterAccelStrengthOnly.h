#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/tools/IQXThrowInterpreter.h"
#include "game/tools/QXThrowUtility.h"
#include "input/ZKDownwardVerticalSwipeRecognizer.h"
#include "input/ZKInputCommandInterpreter.h"
#include "input/ZKSingleSwipeRecognizer.h"
#include "input/ZKSwipeStrengthValidator.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUMessageHandler;
class IZKUTimekeeper;
class IZKWindow;
class ZKPointerFreezer;

// The remote's throw: holding "Wii_B" (or the right mouse button) aims: the pointer freezes, the
// "AccelThrow" cursor shows and the player enters the using-object mode. A downward swipe of the
// remote while aiming throws forward, upward by the pointer's height, as hard as the swipe times
// "AccelerometerImpulseScale". Letting go without a swipe returns to the throw mode.
class QXThrowInterpreterAccelStrengthOnly : public IQXThrowInterpreter
{
public:
    static constexpr float kMinSwipeStrength = 0.4f;
    static constexpr float kDefaultImpulseScale = 1.0f;

    // The swipe detector and recognizer read their own keys from data; "AccelerometerImpulseScale"
    // is read once.
    QXThrowInterpreterAccelStrengthOnly(IZKUMessageHandler& bus, ZKURefCountedPtr<IZKPropertyMap> const& data,
                                        IIALInputState const& state, IZKUTimekeeper const& time,
                                        IZKWindow const& window, ZKPointerFreezer& freezer, int player);

    // Stops aiming; quietly (no cursor or mode message) when asked.
    void reset(bool quiet) override;
    bool update(ZKUVector3& impulse) override;
    void freeze(bool) override {}

private:
    bool checkThrow(ZKUVector3& impulse);
    void handleButtonStateChange(bool pressed, bool notify);

    IZKUMessageHandler& mBus;
    ZKInputCommandInterpreter mCommands;
    QXThrowUtility mUtility;
    IIALInputState const& mState;
    ZKPointerFreezer& mFreezer;
    ZKSwipeStrengthValidator mValidator{kMinSwipeStrength};
    ZKDownwardVerticalSwipeRecognizer mDownward{mValidator};
    ZKSingleSwipeRecognizer mSwipe;
    float mImpulseScale;
    bool mHeld = false;
    ZKURefCountedPtr<IZKPropertyMap> mSwipeOutput;
    // "CursorName", "PlayerID", and "InputMode" once a mode was asked for.
    ZKURefCountedPtr<IZKPropertyMap> mCursorMap;
};
