/*
 * Polls the pointer and buttons each update and turns them into calls on the turntable of the
 * current camera, while messages decide which screen area may start a turn. Activation binds the
 * controller and caches the screen size; update then drives rotation, zoom and cursors until that
 * controller stops being the current one. Activation messages are counted, so the mode goes off
 * only when the count is back to zero. At most one rotate cursor is pushed at a time, on top of
 * the general one, and each push is matched by a pop of the same name.
 */
#include "game/camera/QXCameraAnimalEditorRotator.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/platform/IALButton.h"
#include "core/platform/IIALInputState.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/IQXCameraAnimalEditorTurntable.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/device/RALSetupInfo.h"
#include "ui/message/ZKUIMessageVals.h"

#include <array>
#include <cmath>
#include <limits>

namespace
{
constexpr eAllocBucket kQXCameraAnimalEditorRotatorBucket = static_cast<eAllocBucket>(13);

// Shared by the constructor and destructor, so that the types subscribed and unsubscribed cannot
// drift apart.
std::array<unsigned int, 4> rotatorMessages()
{
    return {QXMessageTypes::ActivateTurntableAnimalEditor, QXMessageTypes::ActivateTurntableExhibitHub,
            QXMessageTypes::ActivateTurntableFernwold, QXMessageTypes::DeactivateTurntable};
}
} // namespace

QXCameraAnimalEditorRotator::QXCameraAnimalEditorRotator(IZKRCameraMgr const& cameras, IIALInputState const& input,
                                                         IZKUMessageHandler& bus, ZKPropertyMapFactory const& maps,
                                                         RALSetupInfo const& screen)
    : ZKUListener(bus), mInput(input), mCameras(cameras),
      mCursorMap(maps.createPropertyMap(kQXCameraAnimalEditorRotatorBucket)), mScreen(screen)
{
    mCommands.addCommandTrigger(kCommandTurn, static_cast<IALButton>(256)); // the left mouse button
    mCommands.addCommandTrigger(kCommandTurn, IALButton::Wii_A);
    mCommands.addCommandTrigger(kCommandZoomOut, static_cast<IALButton>(34)); // Page Down
    mCommands.addCommandTrigger(kCommandZoomOut, IALButton::Wii_Minus);
    if (mCursorMap)
    {
        // The player never changes, so it is set once here; sendCursor reuses the map and replaces
        // only the cursor name.
        mCursorMap->setProperty(kPlayerIDToken, mPlayer, kQXCameraAnimalEditorRotatorBucket);
    }
    for (unsigned int type : rotatorMessages())
    {
        bus.subscribeToMessage(type, this);
    }
}

QXCameraAnimalEditorRotator::~QXCameraAnimalEditorRotator()
{
    for (unsigned int type : rotatorMessages())
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

void QXCameraAnimalEditorRotator::activate()
{
    mPressed = false;
    // The controller is looked up only here. Once update drops it, input is ignored until the next
    // activation.
    mpController = IQXCameraAnimalEditorTurntable::findCurrent(mCameras);
    sendCursor(ZKUIMessageVals::PushCursor, mGeneralCursor);
    mActivationCount = 0;
    mCursorState = kCursorNone;
    mWidth = mScreen.width;
    mHeight = mScreen.height;
    // A zero width or height gives an inverse of 0, which makes isRotatable reject every point
    // instead of dividing by zero.
    mInverseWidth = mWidth != 0 ? 1.0f / static_cast<float>(mWidth) : 0.0f;
    mInverseHeight = mHeight != 0 ? 1.0f / static_cast<float>(mHeight) : 0.0f;
}

void QXCameraAnimalEditorRotator::deactivate()
{
    if (IQXCameraAnimalEditorTurntable* const current = IQXCameraAnimalEditorTurntable::findCurrent(mCameras))
    {
        current->resetRotation();
    }
    // Must run before the general cursor is popped, since the rotate cursor lies above it, and
    // before the controller is cleared, since a running turn is stopped through it.
    deactivateTurntable();
    sendCursor(ZKUIMessageVals::PopCursor, mGeneralCursor);
    mpController = nullptr;
}

void QXCameraAnimalEditorRotator::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::DeactivateTurntable)
    {
        deactivateTurntable();
        return;
    }
    // Of the four subscribed types only the Fernwold one reaches the last branch. The newest
    // activation sets the mode, replacing any earlier one.
    mMode = type == QXMessageTypes::ActivateTurntableExhibitHub    ? kExhibitHub
            : type == QXMessageTypes::ActivateTurntableAnimalEditor ? kAnimalEditor
                                                                    : kCardScreen;
    ++mActivationCount;
}

void QXCameraAnimalEditorRotator::deactivateTurntable()
{
    if (mActivationCount > 0)
    {
        --mActivationCount;
    }
    // A held turn and its cursor end even if activations remain: with a count of 2, one message
    // leaves 1 and the mode stays on, so the next update may show a cursor again.
    if (mPressed && mpController != nullptr)
    {
        mpController->stopRotation(mPlayer);
        mPressed = false;
    }
    if (mActivationCount == 0)
    {
        mMode = kOff;
    }
    popCursor();
}

void QXCameraAnimalEditorRotator::update()
{
    // A camera no longer current may be gone with its setting: its controller is dropped.
    if (mpController != nullptr && mpController != IQXCameraAnimalEditorTurntable::findCurrent(mCameras))
    {
        mpController = nullptr;
    }
    if (mpController == nullptr)
    {
        return;
    }
    ZKUCoord2D point;
    mInput.getPointerPosition(point.x, point.y);
    bool const rotatable = isRotatable(point.x, point.y);
    bool const held = mCommands.inputStateContainsCommandTrigger(kCommandTurn, mInput, 0.0f);
    if (held != mPressed)
    {
        if (!held)
        {
            mpController->stopRotation(mPlayer);
            popCursor();
        }
        else if (rotatable)
        {
            popCursor();
            mpController->startRotation(mPlayer);
            pushCursor(kCursorActive);
        }
        // Recorded even when the press began outside the area, so sliding into it with the button
        // held does not start a turn.
        mPressed = held;
    }
    // During a turn the active cursor stays until release, even if the pointer leaves the area.
    if (mCursorState != kCursorActive)
    {
        if (rotatable)
        {
            pushCursor(kCursorIdle);
        }
        else
        {
            popCursor();
        }
    }
    if (held)
    {
        mpController->defineCursorPosition(mPlayer, point, mInput.getPointerValid());
    }
    if (mCommands.inputStateContainsReleasedTrigger(kCommandZoomOut, mInput, std::numeric_limits<float>::max()))
    {
        mpController->zoomOutToggle(mPlayer);
    }
}

bool QXCameraAnimalEditorRotator::isRotatable(int x, int y) const
{
    float const fx = static_cast<float>(x) * mInverseWidth;
    float const fy = static_cast<float>(y) * mInverseHeight;
    if (mMode == kOff || fy < 0.272f || fy > 0.808f)
    {
        return false;
    }
    // Height over width makes the horizontal bounds scale with screen height. At 1280x720 it is
    // 0.5625: the hub accepts x from about 443 to 837, the other modes about 211 to 691, and y
    // runs from about 196 to 581.
    float const aspect = static_cast<float>(mHeight) * mInverseWidth;
    if (mMode == kExhibitHub)
    {
        return std::fabs(fx - 0.5f) <= 0.548f * aspect * 0.5f;
    }
    return fx >= 0.5f - 0.596f * aspect && fx <= 0.5f + 0.071f * aspect && !mInput.isCursorMouseoverClaimed();
}

void QXCameraAnimalEditorRotator::pushCursor(CursorState state)
{
    // Update asks for the idle cursor every frame, so a repeated state must not push again.
    if (mCursorState == state)
    {
        return;
    }
    sendCursor(ZKUIMessageVals::PushCursor, state == kCursorActive ? mActiveCursor : mIdleCursor);
    mCursorState = state;
}

void QXCameraAnimalEditorRotator::popCursor()
{
    if (mCursorState == kCursorNone)
    {
        return;
    }
    sendCursor(ZKUIMessageVals::PopCursor, mCursorState == kCursorActive ? mActiveCursor : mIdleCursor);
    mCursorState = kCursorNone;
}

void QXCameraAnimalEditorRotator::sendCursor(unsigned int type, ZKStringToken const& name)
{
    if (!mCursorMap)
    {
        return;
    }
    mCursorMap->setProperty(kCursorNameToken, name, kQXCameraAnimalEditorRotatorBucket);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(type, mCursorMap));
}
