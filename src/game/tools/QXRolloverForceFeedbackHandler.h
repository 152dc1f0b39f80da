#pragma once
#include "game/tools/IQXBrushEffectHandler.h"

class IZKUForceFeedbackManager;
struct QXBrushState;
struct ZKCursorMotionInfo;

// A grooming brush's rumble: a continuous soft rumble while the action is held, the brush rests
// on its target and the pointer moves at 0.1 or more; off otherwise and when the brush leaves the
// world. Only changes send an event.
class QXRolloverForceFeedbackHandler : public IQXBrushEffectHandler
{
public:
    static constexpr float kMinimumSpeed = 0.1f;

    QXRolloverForceFeedbackHandler(IZKUForceFeedbackManager& rumble, ZKCursorMotionInfo const& motion,
                                   QXBrushState const& brush, int player)
        : mRumble(rumble), mMotion(motion), mBrush(brush), mPlayer(player)
    {
    }

    void handleBrushAddedToWorld() override {}
    void handleBrushRemovedFromWorld() override { setForceFeebackState(false); }
    void handleTargetChanged() override {}
    void update() override;
    void setForceFeebackState(bool on);

private:
    IZKUForceFeedbackManager& mRumble;
    ZKCursorMotionInfo const& mMotion;
    QXBrushState const& mBrush;
    int mPlayer;
    bool mRumbling = false;
};
