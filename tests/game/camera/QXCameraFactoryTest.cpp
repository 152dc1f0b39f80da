// The camera factory, and the free camera it makes for "FirstPerson" with the input handler that
// flies it in debug mode.
#include "game/camera/QXCameraFactory.h"

#include "core/math/ZKUVector2.h"
#include "core/message/ZKUBoolMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/CameraCreationDescriptionPanning.h"
#include "game/camera/IQXCameraSwitcher.h"
#include "game/camera/QXCameraFirstPerson.h"
#include "game/camera/QXCameraInputHandler.h"
#include "game/camera/QXCameraMgr.h"
#include "game/camera/CameraTestSupport.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKAInputState.h"
#include "input/IZKACameraInputState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

namespace
{
void expectNearPoint(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Gives every lens field its own value, so that two fields swapped on the way to the camera would
// show. The eye at (0, 2, -10) looks at (0, 2, 0), which makes the view direction (0, 0, 1).
CameraCreationDescription plainDescription()
{
    CameraCreationDescription d;
    d.nearClip = 0.5f;
    d.farClip = 200.0f;
    d.aspectRatio = 1.5f;
    d.fieldOfView = 0.9f;
    d.topCutOff = 0.1f;
    d.bottomCutOff = 0.05f;
    d.flags = CameraCreationDescription::kNonSwitchable;
    d.position = ZKUVector3(0, 2, -10);
    d.lookAt = ZKUVector3(0, 2, 0);
    d.hideTypes = {7, 3};
    // The sizes are full lengths; the box reads back with half extents (5, 2, 5).
    d.shadowFocusBox = ZKRAABox(ZKUVector3(1, 0, 1), 10, 4, 10);
    return d;
}

// The camera buttons a test holds down.
class HeldCameraButtons : public IZKACameraInputState
{
public:
    // Ignores the input state and only counts, so a test can tell that the handler read the
    // buttons even when nothing moved.
    void updateState(IIALInputState const&) override { ++updates; }
    bool cameraIsRotating() const override { return rotation.x != 0.0f || rotation.y != 0.0f; }
    bool isMovingForwards() const override { return forwards; }
    bool isMovingBackwards() const override { return backwards; }
    bool isMovingRight() const override { return right; }
    bool isMovingLeft() const override { return left; }
    void getCameraRotation(ZKUVector2& out) const override { out = rotation; }

    int updates = 0;
    bool forwards = false;
    bool backwards = false;
    bool right = false;
    bool left = false;
    ZKUVector2 rotation;
};

class NoInput : public ZKAInputState
{
};

// The handler's view of the game mode. A test flips debug between two updates to show that the
// mode is asked for afresh and not remembered.
class DebugSwitch : public IQXCameraSwitcher
{
public:
    void switchToDebugCamera() override {}
    void switchToStageViewCamera() override {}
    bool inDebugMode() const override { return debug; }
    bool debug = true;
};

using QXCameraFactoryTest = GameAppBusTest;
} // namespace

TEST_F(QXCameraFactoryTest, APlainDescriptionGivesAPlainCameraWithItsLensViewHideListFlagsAndBox)
{
    QXCameraFactory factory(mBus, 1.25f);
    EXPECT_FLOAT_EQ(factory.getAspectRatio(), 1.25f);
    // A null description is allowed and gives no camera.
    EXPECT_EQ(factory.createCameraFromDescription(nullptr), nullptr);
    CameraCreationDescription description = plainDescription();
    std::unique_ptr<ZKCameraBase> const camera(factory.createCameraFromDescription(&description));
    ASSERT_NE(camera, nullptr);
    // typeid compares the exact class; a dynamic_cast would also accept a derived camera and prove
    // less.
    EXPECT_EQ(typeid(*camera), typeid(ZKCameraBase));
    EXPECT_EQ(camera->getCameraType(), 0);
    EXPECT_FLOAT_EQ(camera->getNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(camera->getFarClip(), 200.0f);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.5f);
    EXPECT_FLOAT_EQ(camera->getFOVY(), 0.9f);
    EXPECT_FLOAT_EQ(camera->getTopCrop(), 0.1f);
    EXPECT_FLOAT_EQ(camera->getBottomCrop(), 0.05f);
    expectNearPoint(camera->getPosition(), ZKUVector3(0, 2, -10));
    expectNearPoint(camera->getViewDir(), ZKUVector3(0, 0, 1));
    EXPECT_EQ(camera->getHideTypes(), (ZKCameraBase::HideTypes{7, 3}));
    EXPECT_EQ(camera->getFlags(), 1u);
    EXPECT_EQ(camera->getShadowFocusBox().getHalfExtents(), ZKUVector3(5, 2, 5));
}

TEST_F(QXCameraFactoryTest, TheFreeCameraStartsFromItsInitialViewAndFliesAndTurnsInDebugModeOnly)
{
    QXCameraFactory factory(mBus, 1.25f);
    CameraCreationDescriptionPanning description;
    // Only the base part is assigned, so the panning part stays as constructed. The type name is
    // set afterwards, where this assignment cannot overwrite it; it is what makes the factory
    // choose the free camera.
    static_cast<CameraCreationDescription&>(description) = plainDescription();
    description.typeName = "FirstPerson";
    std::unique_ptr<ZKCameraBase> const made(factory.createCameraFromDescription(&description));
    auto* const camera = dynamic_cast<QXCameraFirstPerson*>(made.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getCameraType(), 1);

    SetDeltaTimekeeper time;
    QXCameraMgr cameras(time);
    // The handler is given the manager and not the camera, so the camera has to be the current one
    // before the first update.
    cameras.setCurrentCamera(camera, nullptr);
    auto* const buttons = new HeldCameraButtons();
    DebugSwitch debug;
    NoInput const input;
    // debug and input are declared before the handler and so outlive it.
    QXCameraInputHandler handler(cameras, debug, buttons, input);

    // Forwards wins over backwards, right over left: one step of 0.2 each.
    buttons->forwards = buttons->backwards = buttons->right = buttons->left = true;
    handler.update();
    // Reading the right vector after the move is sound, as the step changes the position and not
    // the view. The forward step takes z from -10 to -9.8, and the sideways step of 0.2 comes on
    // top in the same update.
    ZKUVector3 const right = camera->getRight();
    expectNearPoint(camera->getPosition(), ZKUVector3(0, 2, -9.8f) + right * 0.2f);
    ZKUVector3 const moved = camera->getPosition();

    // Outside debug mode nothing moves, but the buttons are still read.
    debug.debug = false;
    handler.update();
    EXPECT_EQ(camera->getPosition(), moved);
    // One count for each of the two updates, the second of them outside debug mode.
    EXPECT_EQ(buttons->updates, 2);

    // A reset puts the initial view back.
    camera->resetToCurrentView();
    expectNearPoint(camera->getPosition(), ZKUVector3(0, 2, -10));
    expectNearPoint(camera->getViewDir(), ZKUVector3(0, 0, 1));

    // A pitch that would look straight up leaves the view just off vertical.
    debug.debug = true;
    // The movement buttons are released so that the rotation alone acts in the next update.
    buttons->forwards = buttons->backwards = buttons->right = buttons->left = false;
    // Far beyond any real input, so the pitch must be limited. A view parallel to the up vector
    // would leave no right vector to build the camera's axes from, hence the checks that y stays
    // under 1 and z does not vanish.
    buttons->rotation = ZKUVector2(0.0f, 1.0e9f);
    handler.update();
    EXPECT_LT(camera->getViewDir().y, 1.0f);
    EXPECT_GT(std::fabs(camera->getViewDir().z), 0.0f);

    // A turn step is 0.025 rad about the vertical axis, the other way round for action 1.
    camera->resetToCurrentView();
    // The reset comes first because the view was left nearly vertical. Action 0 then turns (0, 0,
    // 1) to about (-0.025, 0, 1), and action 1 undoes exactly that.
    camera->moveCameraRotate(0);
    expectNearPoint(camera->getViewDir(), ZKUVector3(-std::sin(0.025f), 0, std::cos(0.025f)));
    camera->moveCameraRotate(1);
    expectNearPoint(camera->getViewDir(), ZKUVector3(0, 0, 1));

    // The camera was made by a factory holding this bus, and the message reaches it there without
    // going through the handler or the manager.
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::SetDebugGameState, true));
    EXPECT_TRUE(camera->isDebugState());
    // made owns the camera, so the manager lets go of it before either is destroyed.
    cameras.setCurrentCamera(nullptr, nullptr);
}
