#pragma once
#include "game/tools/IQXThrowInterpreter.h"
#include "game/tools/QXThrowUtility.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKPropertyMap;
class IZKUTimekeeper;
class IZKWindow;

// The point-and-click throw: a click of "Wii_B" (or the right mouse button) no longer than
// kLongestClick throws forward, and upward the higher on the screen the pointer is.
class QXThrowInterpreterPointDirection : public IQXThrowInterpreter
{
public:
    static constexpr float kForwardImpulse = 10.0f;
    static constexpr float kLongestClick = 0.4f;
    static constexpr float kDefaultImpulseScale = 10.0f;

    // "PointAndShootImpulseScale" is read once.
    QXThrowInterpreterPointDirection(IZKPropertyMap const& data, IIALInputState const& state,
                                     IZKUTimekeeper const& time, IZKWindow const& window);

    void reset(bool) override { mPressTime = 0.0f; }
    // Impulse (0, scale * p, -(scale * p + kForwardImpulse)) for the pointer's height share p.
    bool update(ZKUVector3& impulse) override;
    void freeze(bool) override {}

private:
    ZKInputCommandInterpreter mCommands;
    QXThrowUtility mUtility;
    IIALInputState const& mState;
    IZKUTimekeeper const& mTime;
    float mImpulseScale;
    // 0 when idle: the elapsed time is then the whole run, so nothing throws without a fresh click.
    float mPressTime = 0.0f;
};
