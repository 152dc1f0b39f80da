/*
 * Moves and turns a camera by explicit calls and takes its debug flag from the message bus. Steps
 * end in moveDirection or rotateAroundCurrentPosition, which change position and view direction,
 * and update then pushes projection and view. The initial view is stored apart from the current
 * one and is put on the camera by resetToCurrentView.
 */
#include "game/camera/QXCameraFirstPerson.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "game/app/registry/QXMessageTypes.h"

#include <cmath>

QXCameraFirstPerson::QXCameraFirstPerson(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(QXMessageTypes::SetDebugGameState, this);
}

void QXCameraFirstPerson::update(float)
{
    syncProj();
    syncView();
}

void QXCameraFirstPerson::resetToCurrentView()
{
    // setView wants a look-at point, so the stored direction is added to the position.
    setView(mInitialPosition, mInitialPosition + mInitialDirection, mInitialUp, true);
    syncView();
}

void QXCameraFirstPerson::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::SetDebugGameState)
    {
        // The type id is checked first because the static cast relies on it.
        mDebugState = static_cast<ZKUBoolMessage const&>(message).getValue();
    }
}

void QXCameraFirstPerson::setInitialView(ZKUVector3 const& position, ZKUVector3 const& direction,
                                         ZKUVector3 const& up)
{
    mInitialPosition = position;
    mInitialDirection = direction;
    mInitialUp = up;
}

void QXCameraFirstPerson::moveCameraForwards(float amount)
{
    moveDirection(getViewDir() * amount);
}

void QXCameraFirstPerson::moveCameraBackwards(float amount)
{
    moveDirection(getViewDir() * -amount);
}

void QXCameraFirstPerson::moveCameraStrafeRight(float amount)
{
    moveDirection(getRight() * amount);
}

void QXCameraFirstPerson::moveCameraStrafeLeft(float amount)
{
    moveDirection(getRight() * -amount);
}

void QXCameraFirstPerson::moveDirection(ZKUVector3 const& v)
{
    setPosition(getPosition() + v * mMoveStep);
    ZKUVector3 direction = getViewDir();
    direction.safeNormalize();
    setViewDir(direction, true);
}

void QXCameraFirstPerson::moveCameraRotate(int action)
{
    float const step = mMoveStep / mTurnDivisor;
    // With the default members the step is 0.2 / 8 = 0.025 rad; any action other than 1 turns the
    // positive way.
    rotateAroundCurrentPosition(action == 1 ? -step : step, 0.0f);
}

void QXCameraFirstPerson::rotateAroundCurrentPosition(float yaw, float pitch)
{
    ZKUVector3 const old = getViewDir();
    float const c = std::cos(yaw);
    float const s = std::sin(yaw);
    // Yaw is a true rotation in the x-z plane: a quarter turn takes (1, 0, 0) to (0, 0, 1). Pitch
    // is merely added to y before normalizing, so from a level unit view a pitch of 0.1 gives y of
    // about 0.0995.
    ZKUVector3 direction(old.x * c - old.z * s, old.y + pitch, old.x * s + old.z * c);
    direction.safeNormalize();
    // A view along the vertical axis would have no horizontal heading left. Putting the old x and
    // z back keeps one: with old x = 0.6 and z = 0, y = 1 becomes about 0.857 after normalizing.
    if (direction.y == 1.0f || direction.y == -1.0f)
    {
        direction.x = old.x;
        direction.z = old.z;
        direction.safeNormalize();
    }
    setViewDir(direction, true);
}
