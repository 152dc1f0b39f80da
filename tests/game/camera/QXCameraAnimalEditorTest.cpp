// The animal-editor camera and its turntable: turning by dragging, close-ups and their margins, the
// zoom-out toggle, the animal's size, snapshots and thumbnails, and the turntable's area, counting
// and cursors.
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXCameraAnimalEditor.h"
#include "game/camera/QXCameraAnimalEditorController.h"
#include "game/camera/QXCameraAnimalEditorRotator.h"
#include "game/camera/QXCameraDescriptionBase.h"
#include "game/camera/StageViewTestSupport.h"
#include "input/ZKAInputState.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr float kFortyDegrees = 40.0f * kStageViewDegree;

// Keeps the cursor messages as "push Name" and "pop Name".
class CursorLog : public ZKUListener
{
public:
    // Subscribes on construction, so messages sent earlier are not recorded. A test that wants the
    // first push has to make its log before the object that sends it.
    explicit CursorLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUIMessageVals::PushCursor, this);
        bus.subscribeToMessage(ZKUIMessageVals::PopCursor, this);
    }
    // The cast relies on both subscribed types being sent as property-map messages. A third type
    // would have to carry such a map too, and would be logged as a pop, since anything but
    // PushCursor is.
    void processMessage(ZKUMessage const& message) override
    {
        ZKStringToken const name =
            static_cast<ZKPropertyMapMessage const&>(message).getVal()->getStringToken(kCursorNameToken);
        entries.push_back(std::string(message.getTypeId() == ZKUIMessageVals::PushCursor ? "push " : "pop ") +
                          name.getStr().c_str());
    }
    std::vector<std::string> entries;
};

// Puts one editor camera among named view cameras and steers it by messages on mBus or calls on
// the controller. State changes show at once, while flights need frames to arrive.
class QXCameraAnimalEditorTest : public StageViewTest
{
protected:
    QXCameraAnimalEditorTest()
    {
        // The views share the target (0, 1, 0) and differ mainly in distance, so the eye position
        // tells which one was taken. HeadCam_Button and cam_thumbSmall are alike, and no test uses
        // both.
        addView("HeadCam", ZKUVector3(0, 1, 3), 0.5f);
        addView("HeadCam_Button", ZKUVector3(0, 1, 2), 0.4f);
        addView("cam_thumbSmall", ZKUVector3(0, 1, 2), 0.4f);
        addView("cam_thumbMed", ZKUVector3(0, 1, 4), 0.6f);
        addView("cam_thumbBig", ZKUVector3(0, 1, 8), 0.8f);
        addView("GameCam_FullBody_Button", ZKUVector3(0, 1, 6), 0.7f);
    }

    // Two body parts for two outcomes: Head has a camera in the set, Tail names one that is not
    // there.
    ZKURefCountedPtr<IZKPropertyMap> editorMap() const
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = describe();
        ZKURefCountedPtr<IZKPropertyVector> const parts = newVector();
        ZKURefCountedPtr<IZKPropertyMap> const head = newMap();
        head->setProperty(kBodyPartIdToken, ZKStringToken("Head"), kAllocBucketGeneral);
        head->setProperty(kCameraIdToken, ZKStringToken("HeadCam"), kAllocBucketGeneral);
        head->setProperty(kRotationPivotToken, ZKStringToken("Pivot"), kAllocBucketGeneral);
        head->setProperty(kMarginLeftToken, 40.0f, kAllocBucketGeneral);
        head->setProperty(kMarginRightToken, 40.0f, kAllocBucketGeneral);
        append(*parts, head);
        ZKURefCountedPtr<IZKPropertyMap> const tail = newMap();
        tail->setProperty(kBodyPartIdToken, ZKStringToken("Tail"), kAllocBucketGeneral);
        tail->setProperty(kCameraIdToken, ZKStringToken("NoSuchCam"), kAllocBucketGeneral);
        append(*parts, tail);
        map->setProperty(kBodyPartCamerasToken, parts, kAllocBucketGeneral);
        return map;
    }

    // The editor camera at (0, 2, 10) looking at (0, 1, 0), current.
    QXCameraAnimalEditorController& addEditor()
    {
        mMap = editorMap();
        QXCameraDescriptionBase const description(*mMap, mFinder, mErrors);
        auto* const camera = new QXCameraAnimalEditor(description, mBus);
        placeStageViewCamera(*camera, ZKUVector3(0, 2, 10), ZKUVector3(0, 1, 0));
        auto* const controller =
            new QXCameraAnimalEditorController(*camera, *mMap, mSet, mTime, mBus, mFinder, 7, mScreen, mErrors);
        camera->setController(controller);
        // The camera has to be in the set, and its id named as the default, before the switch.
        // After it camera() refers to the editor camera.
        mSet.addCamera(ZKString("Editor"), camera);
        mSet.setBackdropMain(true);
        mSet.setDefaultCameraID(ZKString("Editor"));
        mSet.switchToDefaultCamera(true);
        // Read after the switch, so tests compare with the placement the controller left and not
        // with the numbers above.
        mMainEye = camera->getPosition();
        return *controller;
    }
    void addView(char const* name, ZKUVector3 const& eye, float fieldOfView)
    {
        auto* const view = new ZKCameraBase();
        placeStageViewCamera(*view, eye, ZKUVector3(0, 1, 0), fieldOfView);
        mSet.addCamera(ZKString(name), view);
    }
    // Runs the camera manager without the rotator. Flights take several frames; the tests use 40
    // as enough for one to end.
    void frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            mCameras.update();
    }
    // The first cursor position is the starting point and the second makes the turn. The frame at
    // the end lets the camera take up the new yaw. On the 640-pixel screen 160 pixels are one
    // radian, and a drag to the right lowers the yaw.
    void drag(QXCameraAnimalEditorController& editor, int fromX, int toX)
    {
        editor.startRotation(0);
        editor.defineCursorPosition(0, ZKUCoord2D{fromX, 240}, true);
        editor.defineCursorPosition(0, ZKUCoord2D{toX, 240}, true);
        editor.stopRotation(0);
        frames(1);
    }
    void sizes(unsigned int type, float minimum, float maximum, float current)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kMinimumSizeToken, minimum, kAllocBucketGeneral);
        map->setProperty(kMaximumSizeToken, maximum, kAllocBucketGeneral);
        map->setProperty(kCurrentSizeToken, current, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    void send(unsigned int type) { mBus.dispatchMessage(ZKUMessage(type)); }
    void closeUp(char const* part)
    {
        mBus.dispatchMessage(ZKUStringTokenMessage(ZKAMsg::SwitchCameraView, ZKStringToken(part)));
        frames(40);
    }
    ZKCameraBase const& camera() const { return *mSet.getActiveCamera(); }
    static void expectNear(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
    {
        EXPECT_LT((actual - expected).length(), 1.0e-3f)
            << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    QXCameraMgr mCameras{mTime};
    QXBackdropCameraManager mSet{mBus, mCameras};
    ZKURefCountedPtr<IZKPropertyMap> mMap;
    ZKUVector3 mMainEye;
};
} // namespace

// The first drag covers 160 of 640 pixels and gives -1 rad; the next covers 80 and adds -0.5.
TEST_F(QXCameraAnimalEditorTest, AQuarterScreenDragTurnsTheMainViewByOneRadianAndACloseUpStopsAtItsMargin)
{
    QXCameraAnimalEditorController& editor = addEditor();
    EXPECT_EQ(camera().getCameraType(), 5);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kMain);

    drag(editor, 320, 480);
    EXPECT_NEAR(editor.getYaw(), -1.0f, 1.0e-5f);
    // The eye turns about the pivot's vertical axis: (0, 2, 10) by -1 rad.
    expectNear(camera().getPosition(), ZKUVector3(-10.0f * std::sin(1.0f), 2.0f, 10.0f * std::cos(1.0f)), "turned");
    // A second drag goes on from where the first ended.
    drag(editor, 320, 400);
    EXPECT_NEAR(editor.getYaw(), -1.5f, 1.0e-5f);

    closeUp("Head");
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kBodyPart);
    EXPECT_EQ(editor.getYaw(), 0.0f) << "a new view starts unturned";
    expectNear(camera().getPosition(), ZKUVector3(0, 1, 3), "the close-up");
    // The same drag that gave a full radian in the main view is cut to the head's margin of 40
    // degrees here.
    drag(editor, 320, 480);
    EXPECT_NEAR(editor.getYaw(), -kFortyDegrees, 1.0e-5f);
    EXPECT_NEAR(editor.getYaw(), -0.698f, 1.0e-3f);

    // A body part whose camera is missing cannot be chosen: back to the main view.
    closeUp("Tail");
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kMain);
    expectNear(camera().getPosition(), mMainEye, "the main view");
}

TEST_F(QXCameraAnimalEditorTest, TheZoomOutToggleTwiceReturnsToTheCloseUp)
{
    QXCameraAnimalEditorController& editor = addEditor();
    editor.zoomOutToggle(0);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kMain) << "nothing to zoom out of";
    closeUp("Head");
    editor.zoomOutToggle(0);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kZoomedOut);
    // No frame has run since the last toggle, so the camera is still flying and this call is
    // ignored. Without that rule the state would already be kBodyPart again.
    editor.zoomOutToggle(0);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kZoomedOut) << "not while flying";
    frames(40);
    expectNear(camera().getPosition(), mMainEye, "zoomed out at scale 1");
    editor.zoomOutToggle(0);
    frames(40);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kBodyPart);
    EXPECT_EQ(editor.getCurrentBodyPart(), ZKStringToken("Head"));
    expectNear(camera().getPosition(), ZKUVector3(0, 1, 3), "back at the close-up");
}

// One message has two effects: in the main view the size is taken, in a close-up it is dropped and
// the camera is sent back to main.
TEST_F(QXCameraAnimalEditorTest, TheAnimalsSizeScalesTheViewAndACloseUpGoesBackToMain)
{
    QXCameraAnimalEditorController& editor = addEditor();
    sizes(ZKAMsg::AdjustCameraScaleFactor, 0.5f, 1.0f, 0.8f);
    EXPECT_FLOAT_EQ(editor.getMaximumScale(), 1.01f);
    EXPECT_FLOAT_EQ(editor.getScale(), 0.8f);
    // The zoomed-out view is the main view scaled by the size.
    closeUp("Head");
    editor.zoomOutToggle(0);
    frames(40);
    // The whole eye position is scaled, height included: (0, 2, 10) becomes (0, 1.6, 8).
    expectNear(camera().getPosition(), mMainEye * 0.8f, "scaled");

    closeUp("Head");
    sizes(ZKAMsg::AdjustCameraScaleFactor, 0.5f, 2.0f, 1.5f);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kMain);
    EXPECT_FLOAT_EQ(editor.getScale(), 0.8f) << "outside the main view the size is not taken";
    frames(40);
    // The main view itself is not scaled: the eye is at (0, 2, 10) again although the scale is
    // still 0.8.
    expectNear(camera().getPosition(), mMainEye, "back to main");
}

// Goes from main to full body, to the head's button picture and back without running a frame, so
// these placements are cuts and not flights.
TEST_F(QXCameraAnimalEditorTest, SnapshotModesKeepTheFirstReturnPlacementAndRevertOnlyFromSnapshot)
{
    QXCameraAnimalEditorController& editor = addEditor();
    send(ZKAMsg::RevertFromSnapshotMode);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kMain);
    expectNear(camera().getPosition(), mMainEye, "revert outside snapshot mode does nothing");

    send(ZKAMsg::SwitchToSnapshotFullBodyMode);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kSnapshot);
    expectNear(camera().getPosition(), ZKUVector3(0, 1, 6), "the full-body picture");
    EXPECT_FLOAT_EQ(camera().getAspectRatio(), 1.0f);
    mBus.dispatchMessage(ZKUStringTokenMessage(ZKAMsg::SwitchToSnapshotButtonMode, ZKStringToken("Head")));
    expectNear(camera().getPosition(), ZKUVector3(0, 1, 2), "the head's button picture");
    // Entering a second snapshot mode from the first must not save again, or the revert would lead
    // to the full-body picture at (0, 1, 6) instead of the main view.
    expectNear(editor.getSnapshotReturn().getCameraPosition(), mMainEye, "the first saved placement");

    send(ZKAMsg::RevertFromSnapshotMode);
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kMain);
    expectNear(camera().getPosition(), mMainEye, "reverted");
    // The square picture's aspect ratio is temporary too, so the revert has to restore 4:3 along
    // with the placement.
    EXPECT_FLOAT_EQ(camera().getAspectRatio(), 4.0f / 3.0f);
    EXPECT_TRUE(mErrors.reports.empty());
}

// Small at 2, medium at 4 and big at 8 from the animal, fields of view 0.4, 0.6 and 0.8; the
// minimum is always 0.5.
TEST_F(QXCameraAnimalEditorTest, ThumbnailsBlendTheirCamerasByTheAnimalsSize)
{
    struct Case
    {
        char const* name;
        float maximum;
        float current;
        float distance;
        float fieldOfView;
    };
    // With small at size 0.5 and medium at 1, size 0.75 is halfway: distance (2 + 4) / 2 = 3,
    // field of view (0.4 + 0.6) / 2 = 0.5. The third case has the same size but a maximum below 1,
    // so it follows the curve, which ends in big at the maximum. In the last two cases the maximum
    // coincides with one of the curve's other sizes, and medium is used whatever the current size.
    Case const cases[] = {
        {"a growing animal: linear from small to medium", 2.0f, 0.75f, 3.0f, 0.5f},
        {"small at the minimum", 2.0f, 0.5f, 2.0f, 0.4f},
        {"a small-only family: the curve through all three reaches big", 0.75f, 0.75f, 8.0f, 0.8f},
        {"a maximum of 1 spans no curve: medium", 1.0f, 0.7f, 4.0f, 0.6f},
        {"a maximum equal to the minimum spans no curve: medium", 0.5f, 0.5f, 4.0f, 0.6f},
    };
    QXCameraAnimalEditorController& editor = addEditor();
    // The cases share one editor and do not revert, so from the second on they also show that a
    // thumbnail message is accepted while already in a snapshot.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The minimum sent is 1.0, yet small is reached at 0.5: the blend does not take its lower
        // end from the message.
        sizes(ZKAMsg::SwitchToSnapshotThumbnailMode, 1.0f, c.maximum, c.current);
        expectNear(camera().getPosition(), ZKUVector3(0, 1, c.distance), "placed");
        EXPECT_NEAR(camera().getFOVY(), c.fieldOfView, 1.0e-5f);
        EXPECT_FLOAT_EQ(camera().getAspectRatio(), 1.0f);
    }
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kSnapshot);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXCameraAnimalEditorTest, MissingViewCamerasKeepThePlacementWithAReport)
{
    mSet.addCamera(ZKString("cam_thumbBig"), nullptr);
    mSet.addCamera(ZKString("GameCam_FullBody_Button"), nullptr);
    addEditor();
    // At size 1 the blend would give the medium view alone, but the missing big camera is still
    // enough to refuse the placement.
    sizes(ZKAMsg::SwitchToSnapshotThumbnailMode, 1.0f, 2.0f, 1.0f);
    send(ZKAMsg::SwitchToSnapshotFullBodyMode);
    expectNear(camera().getPosition(), mMainEye, "kept");
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"cam_thumbBig\""), std::string::npos) << mErrors.reports[0];
    EXPECT_NE(mErrors.reports[1].find("\"GameCam_FullBody_Button\""), std::string::npos) << mErrors.reports[1];
}

// The bad size is taken in the main view without a report and caught later, when a placement is
// made from it.
TEST_F(QXCameraAnimalEditorTest, ANonFiniteSizeNeverReachesTheCameraAndIsReportedOnce)
{
    QXCameraAnimalEditorController& editor = addEditor();
    sizes(ZKAMsg::AdjustCameraScaleFactor, 0.5f, 2.0f, std::numeric_limits<float>::quiet_NaN());
    // The close-up is flown to at the animal's size: every step of the flight is refused.
    closeUp("Head");
    EXPECT_EQ(editor.getState(), QXCameraAnimalEditorController::kBodyPart);
    ZKUVector3 const eye = camera().getPosition();
    EXPECT_TRUE(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z));
    expectNear(eye, mMainEye, "the last good placement");
    // closeUp runs 40 frames, and the refused steps among them still add up to a single report.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("no usable placement"), std::string::npos);
}

// 640 x 480: the hub's area is 0.2945..0.7055 wide, the editor's 0.053..0.55325, both 0.272..0.808
// high.
TEST_F(QXCameraAnimalEditorTest, TheTurningAreaFollowsTheTurntablesMode)
{
    addEditor();
    ZKAInputState input;
    QXCameraAnimalEditorRotator rotator(mCameras, input, mBus, ZKPropertyMapFactory(), mScreen);
    rotator.activate();
    struct Case
    {
        unsigned int activation;
        int x;
        int y;
        bool rotatable;
    };
    // Neighbouring pixels pin the edges. For the hub, 189 / 640 = 0.2953 is inside and 188 / 640 =
    // 0.29375 is not; in height, 387 / 480 = 0.80625 is inside and 388 / 480 = 0.8083 is not.
    Case const cases[] = {
        {QXMessageTypes::ActivateTurntableExhibitHub, 189, 240, true},
        {QXMessageTypes::ActivateTurntableExhibitHub, 188, 240, false},
        {QXMessageTypes::ActivateTurntableExhibitHub, 451, 240, true},
        {QXMessageTypes::ActivateTurntableExhibitHub, 452, 240, false},
        {QXMessageTypes::ActivateTurntableExhibitHub, 320, 131, true},
        {QXMessageTypes::ActivateTurntableExhibitHub, 320, 130, false},
        {QXMessageTypes::ActivateTurntableExhibitHub, 320, 387, true},
        {QXMessageTypes::ActivateTurntableExhibitHub, 320, 388, false},
        {QXMessageTypes::ActivateTurntableAnimalEditor, 34, 240, true},
        {QXMessageTypes::ActivateTurntableAnimalEditor, 33, 240, false},
        {QXMessageTypes::ActivateTurntableAnimalEditor, 354, 240, true},
        {QXMessageTypes::ActivateTurntableAnimalEditor, 355, 240, false},
        {QXMessageTypes::ActivateTurntableFernwold, 354, 240, true},
    };
    EXPECT_FALSE(rotator.isRotatable(320, 240)) << "off: nowhere";
    for (Case const& c : cases)
    {
        // No deactivation is sent between the cases: the latest activation decides the mode.
        send(c.activation);
        EXPECT_EQ(rotator.isRotatable(c.x, c.y), c.rotatable) << c.x << ", " << c.y;
    }
    // 200 / 640 = 0.3125 lies inside the area, so the claim alone turns the answer to false.
    input.setCursorMouseoverClaimed();
    EXPECT_FALSE(rotator.isRotatable(200, 240)) << "the editor's area yields to a claimed mouse-over";
}

// Activations are counted, so with two of them the first deactivation leaves the mode on and the
// second ends it.
TEST_F(QXCameraAnimalEditorTest, EveryActivationNeedsItsOwnDeactivation)
{
    addEditor();
    ZKAInputState input;
    QXCameraAnimalEditorRotator rotator(mCameras, input, mBus, ZKPropertyMapFactory(), mScreen);
    rotator.activate();
    send(QXMessageTypes::ActivateTurntableAnimalEditor);
    send(QXMessageTypes::ActivateTurntableAnimalEditor);
    send(QXMessageTypes::DeactivateTurntable);
    EXPECT_EQ(rotator.getMode(), QXCameraAnimalEditorRotator::kAnimalEditor);
    send(QXMessageTypes::DeactivateTurntable);
    EXPECT_EQ(rotator.getMode(), QXCameraAnimalEditorRotator::kOff);
    // One deactivation too many: the count stays at 0. A count of -1 would swallow the next
    // activation.
    send(QXMessageTypes::DeactivateTurntable);
    EXPECT_EQ(rotator.getActivationCount(), 0);
}

TEST_F(QXCameraAnimalEditorTest, APressOutsideTheAreaTurnsNothingUntilPressedAgainInside)
{
    QXCameraAnimalEditorController& editor = addEditor();
    ZKAInputState input;
    input.setPointerValid(true);
    CursorLog cursors(mBus);
    QXCameraAnimalEditorRotator rotator(mCameras, input, mBus, ZKPropertyMapFactory(), mScreen);
    rotator.activate();
    ASSERT_TRUE(rotator.isBound());
    send(QXMessageTypes::ActivateTurntableAnimalEditor);
    // The order matters: the input is set, the rotator reads it, and then the camera manager's
    // frame lets the turn reach the editor.
    auto const frame = [&](int x, bool down)
    {
        input.setPointerPosition(x, 240);
        input.setButtonState(IALButton::Wii_A, down, 0);
        rotator.update();
        frames(1);
    };
    // 10 / 640 = 0.0156 is left of the editor's area. The button stays down while the pointer
    // enters the area, which must not start a turn; that takes a release and the new press at 100.
    frame(10, true);
    frame(100, true);
    frame(200, true);
    EXPECT_EQ(editor.getYaw(), 0.0f) << "pressed outside";
    frame(200, false);
    frame(100, true);
    frame(260, true);
    EXPECT_NEAR(editor.getYaw(), -1.0f, 1.0e-5f);
    frame(260, false);
    rotator.deactivate();
    EXPECT_EQ(editor.getYaw(), 0.0f) << "leaving the mode resets the turn";
    // Each push has its pop, with General outermost. RotateActive occurs once, for the one real
    // drag; the press that began outside adds none.
    EXPECT_EQ(cursors.entries,
              (std::vector<std::string>{"push General", "push RotateIdle", "pop RotateIdle", "push RotateIdle",
                                        "pop RotateIdle", "push RotateActive", "pop RotateActive", "push RotateIdle",
                                        "pop RotateIdle", "pop General"}));
}
