#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "input/IZKAInputHandler.h"

class IZKPropertyMap;
class IZKSoundManager;
struct ZKCursorMotionInfo;

// The sound of a brush tool sweeping: its start sound when the pointer starts moving, its end
// sound when the pointer stops (below 0.1) or turns sharper than 45 degrees (it starts again on the
// next update), and the pointer's speed, capped at 100, as the tool's sound parameter.
class QXRolloverSoundHandler : public IZKAInputHandler
{
public:
    static constexpr float kMinimumSpeed = 0.1f;
    static constexpr float kMaximumSpeed = 100.0f;

    // The tool map's "SoundSpeedProperty", "StartSound" and "EndSound", each empty when absent.
    QXRolloverSoundHandler(IZKSoundManager& sounds, ZKCursorMotionInfo const& motion,
                           ZKURefCountedConstPtr<IZKPropertyMap> config);

    void activate() override;
    void deactivate() override { endSound(); }
    void update() override;
    void startSound();
    void endSound();

private:
    IZKSoundManager& mSounds;
    ZKStringToken mSpeedParameter;
    ZKStringToken mStartSound;
    ZKStringToken mEndSound;
    ZKUVector3 mPreviousDirection;
    float mTurnThreshold;
    ZKCursorMotionInfo const& mMotion;
    ZKURefCountedConstPtr<IZKPropertyMap> mConfig;
    bool mPlaying = false;
};
