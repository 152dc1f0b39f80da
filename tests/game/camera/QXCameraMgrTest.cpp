/*
 * Checks how the camera manager keeps its current camera, its shadow box and its list of cameras.
 * Without a current camera a fallback and a default box answer the queries, and moves and updates
 * leave the fallback alone. Making a camera current activates it and updates it once straight
 * away; later updates pass on the frame time. Removing a camera from the list leaves it current,
 * while deleting the cameras clears the current one too.
 */
#include "game/camera/QXCameraMgr.h"

#include "entity/render/ZKCameraBase.h"
#include "game/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the times it is updated with.
class TimedCamera : public ZKCameraBase
{
public:
    void update(float seconds) override
    {
        times.push_back(seconds);
        ZKCameraBase::update(seconds);
    }

    std::vector<float> times;
};

// The box stands on the ground: its centre is at 7.5 with a half height of 7.5, so it reaches from
// 0 to 15.
void expectDefaultBox(ZKRAABox const& box)
{
    EXPECT_EQ(box.getPos(), ZKUVector3(0.0f, 7.5f, 0.0f));
    EXPECT_EQ(box.getHalfExtents(), ZKUVector3(20.0f, 7.5f, 20.0f));
}
} // namespace

TEST(QXCameraMgrTest, WithoutACurrentCameraTheFallbackAndTheDefaultBoxStandAndNothingMoves)
{
    SetDeltaTimekeeper time;
    // A frame time above zero, so that an update which did move the fallback would show.
    time.delta = 0.5f;
    QXCameraMgr cameras(time);
    ZKRCamera* const fallback = cameras.getCurrentCamera();
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(cameras.hasCurrentCamera());
    expectDefaultBox(cameras.getCurrentCameraShadowBox());

    // A null camera leaves the fallback; position and direction requests are ignored.
    cameras.setCurrentCamera(nullptr, nullptr);
    EXPECT_EQ(cameras.getCurrentCamera(), fallback);
    ZKUVector3 const before = fallback->getPosition();
    cameras.setCurrentCameraPos(ZKUVector3(5, 6, 7), true);
    cameras.setCurrentCameraDirection(ZKUVector3(0, 0, 1), true);
    cameras.update();
    EXPECT_EQ(fallback->getPosition(), before);
    // The position query answers with the origin and does not hand out the fallback's position.
    EXPECT_EQ(cameras.getCurrentCameraPos(), ZKUVector3::kVectorOrigin);
}

TEST(QXCameraMgrTest, TheCurrentCameraIsInitialisedUpdatedWithTheFrameTimeAndKeepsItsBoxOrTheDefault)
{
    SetDeltaTimekeeper time;
    QXCameraMgr cameras(time);
    std::vector<std::string> log;
    TimedCamera camera;
    camera.setController(new LoggingCameraController(log));
    ZKRAABox const box(ZKUVector3(1, 2, 3), 4, 6, 8);
    cameras.setCurrentCamera(&camera, &box);
    EXPECT_EQ(cameras.getCurrentCamera(), &camera);
    // The sizes 4, 6 and 8 are full lengths, so the halves are 2, 3 and 4.
    EXPECT_EQ(cameras.getCurrentCameraShadowBox().getHalfExtents(), ZKUVector3(2, 3, 4));
    time.delta = 0.25f;
    cameras.update();
    // The first update comes from setCurrentCamera itself, with 0 seconds, and the second from the
    // frame, with 0.25.
    EXPECT_EQ(log, (std::vector<std::string>{"activate", "update", "update"}));
    EXPECT_EQ(camera.times, (std::vector<float>{0.0f, 0.25f}));

    cameras.setCurrentCameraPos(ZKUVector3(1, 1, 1), true);
    EXPECT_EQ(cameras.getCurrentCameraPos(), ZKUVector3(1, 1, 1));
    cameras.setCurrentCameraDirection(ZKUVector3(0, 0, 1), false);
    EXPECT_EQ(camera.getViewDir(), ZKUVector3(0, 0, 1));

    ZKRAABox const empty;
    // A box that is passed but empty counts as none and brings back the default, replacing the box
    // set earlier.
    cameras.setCurrentCamera(&camera, &empty);
    expectDefaultBox(cameras.getCurrentCameraShadowBox());
}

TEST(QXCameraMgrTest, RemovingACameraKeepsTheOrderAndTheCurrentCamera)
{
    SetDeltaTimekeeper time;
    QXCameraMgr cameras(time);
    ZKCameraBase a;
    ZKCameraBase b;
    ZKCameraBase c;
    // b is in the list twice. Removing it takes out the first entry only and closes the gap,
    // giving a, c, b; filling the gap with the last entry would give a, b, c.
    for (ZKCameraBase* camera : {&a, &b, &c, &b})
    {
        cameras.addCamera(camera);
    }
    cameras.setCurrentCamera(&b, nullptr);
    cameras.removeCamera(&b);
    ASSERT_EQ(cameras.getNumCameras(), 3u);
    EXPECT_EQ(cameras.getCamera(0), &a);
    EXPECT_EQ(cameras.getCamera(1), &c);
    EXPECT_EQ(cameras.getCamera(2), &b);
    EXPECT_EQ(cameras.getCurrentCamera(), &b);
}

TEST(QXCameraMgrTest, DeletingTheCamerasClearsTheCurrentOne)
{
    SetDeltaTimekeeper time;
    QXCameraMgr cameras(time);
    // On the heap, because deleteCameras deletes what the list holds; the cameras on the stack in
    // the other tests must not go through it.
    auto* const camera = new ZKCameraBase();
    cameras.addCamera(camera);
    cameras.setCurrentCamera(camera, nullptr);
    cameras.deleteCameras();
    EXPECT_EQ(cameras.getNumCameras(), 0u);
    EXPECT_FALSE(cameras.hasCurrentCamera());
}
