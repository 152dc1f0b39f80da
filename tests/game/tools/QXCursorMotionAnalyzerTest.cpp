// The pointer's speed and its direction in the world through the camera.
#include "game/tools/QXCursorMotionAnalyzer.h"

#include "core/math/IZKUTimekeeper.h"
#include "game/camera/IZKRCameraMgr.h"
#include "input/ZKAInputState.h"
#include "input/ZKCursorMotionInfo.h"
#include "render/ZKRPerspectiveCamera.h"

#include <gtest/gtest.h>

namespace
{
class MotionTestClock : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    // The only reading that varies between cases; the time since startup stays at zero.
    float getFrameDeltaInSeconds() const override { return delta; }
    void update() override {}
    float delta = 0.02f;
};

class MotionTestCameras : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return camera; }
    // Not owned: the test points it at a camera on its own stack, which has to outlive the
    // update() call.
    ZKRCamera* camera = nullptr;
};

struct MotionCase
{
    char const* name;
    ZKUVector3 look;
    float frameTime;
    float speed;
    ZKUVector3 direction;
};

TEST(QXCursorMotionAnalyzerTest, SpeedIsSquaredPixelsASecondAndDirectionFollowsTheCamera)
{
    MotionCase const cases[] = {
        {"down -z", ZKUVector3(0.0f, 0.0f, -1.0f), 0.02f, 1250.0f, ZKUVector3(0.6f, -0.8f, 0.0f)},
        // Looking along +x the screen's right is the world's +z.
        {"along +x", ZKUVector3(1.0f, 0.0f, 0.0f), 0.02f, 1250.0f, ZKUVector3(0.0f, -0.8f, 0.6f)},
        {"no time", ZKUVector3(0.0f, 0.0f, -1.0f), 0.005f, 0.0f, ZKUVector3(0.6f, -0.8f, 0.0f)},
    };
    for (MotionCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZKAInputState state;
        state.setPointerDelta(3, 4);
        MotionTestClock clock;
        clock.delta = c.frameTime;
        ZKRPerspectiveCamera camera;
        // The target is the eye plus the look vector, so the eye's place away from the origin must
        // not leak into the direction.
        camera.setView(ZKUVector3(1.0f, 2.0f, 3.0f), ZKUVector3(1.0f, 2.0f, 3.0f) + c.look, ZKUVector3(0.0f, 1.0f, 0.0f),
                       false);
        MotionTestCameras cameras;
        cameras.camera = &camera;
        ZKCursorMotionInfo info;
        QXCursorMotionAnalyzer(state, clock, info, &cameras).update();
        EXPECT_FLOAT_EQ(info.speed, c.speed);
        EXPECT_NEAR(info.direction.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(info.direction.y, c.direction.y, 1e-3f);
        EXPECT_NEAR(info.direction.z, c.direction.z, 1e-3f);
        EXPECT_NEAR(info.motion.length(), 5.0f, 1e-3f) << "the pixels' movement, not normalised";
    }
    // A pointer at rest has no direction, not a NaN one.
    ZKAInputState still;
    MotionTestClock clock;
    ZKCursorMotionInfo info;
    QXCursorMotionAnalyzer(still, clock, info, nullptr).update();
    EXPECT_EQ(info.speed, 0.0f);
    // An exact comparison also catches NaN, which never equals zero.
    EXPECT_EQ(info.direction.lengthSqr(), 0.0f);
}
} // namespace
