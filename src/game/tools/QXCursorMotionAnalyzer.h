#pragma once

class IIALInputState;
class IZKRCameraMgr;
class IZKUTimekeeper;
struct ZKCursorMotionInfo;

// Turns a player's pointer movement of the frame into its speed (squared pixels a second) and its
// direction in the world, as seen through the current camera. A frame of no time has speed 0.
class QXCursorMotionAnalyzer
{
public:
    // Frames shorter than this measure no speed.
    static constexpr float kMinimumFrameTime = 0.0055f;

    // Without a camera manager the motion is taken in screen axes.
    QXCursorMotionAnalyzer(IIALInputState const& state, IZKUTimekeeper const& time, ZKCursorMotionInfo& info,
                           IZKRCameraMgr const* cameras)
        : mState(state), mTime(time), mpCameras(cameras), mInfo(info)
    {
    }
    virtual ~QXCursorMotionAnalyzer() = default;

    virtual void update();

private:
    void calculateCursorSpeed();
    void calculateCursorDirection();

    IIALInputState const& mState;
    IZKUTimekeeper const& mTime;
    IZKRCameraMgr const* mpCameras;
    ZKCursorMotionInfo& mInfo;
};
