/*
 * Runs a brush tool's frame around one shared brush state. Activation resets that state before the
 * positioner and the effects hear of it; update then reads the action button, lets the positioner
 * change the state, reports a new target and finally updates the effects. The handler owns the
 * positioner and the effects, which are deleted in the destructor's body while the brush state
 * still exists.
 */
#include "game/tools/QXBrushHandler.h"

#include "core/platform/IIALInputState.h"
#include "game/tools/IQXBrushEffectHandler.h"
#include "game/tools/IQXBrushPositioner.h"
#include "game/tools/IQXBrushPositionerFactory.h"

namespace
{
// The tools' action command.
constexpr int kQXBrushHandlerAction = 0;
} // namespace

QXBrushHandler::QXBrushHandler(IQXBrushPositionerFactory const& positioners, IIALInputState const& state,
                               QXBrushState::BrushType type, ZKCursorMotionInfo const& motion,
                               QXClosestEntityUnderCursorFinder const& finder)
    : mState(state), mBrush(type, motion), mpPositioner(positioners.createBrushPositioner(mBrush, state, finder))
{
    mCommands.addCommandTrigger(kQXBrushHandlerAction, static_cast<IALButton>(256)); // the left mouse button
    mCommands.addCommandTrigger(kQXBrushHandlerAction, IALButton::Wii_A);
}

QXBrushHandler::~QXBrushHandler()
{
    delete mpPositioner;
    for (IQXBrushEffectHandler* effect : mEffects)
    {
        delete effect;
    }
}

void QXBrushHandler::addEffectHandler(IQXBrushEffectHandler* effect)
{
    // Null is accepted so that a tool can pass on the result of a creation that failed.
    if (effect != nullptr)
    {
        mEffects.push_back(effect);
    }
}

void QXBrushHandler::activate()
{
    mBrush.resetBrushState();
    int x = 0;
    int y = 0;
    // Fetched after the reset, so the brush starts under the pointer when the positioner is
    // activated.
    mState.getPointerPosition(x, y);
    mBrush.position.x = static_cast<float>(x);
    mBrush.position.y = static_cast<float>(y);
    mpPositioner->activate();
    for (IQXBrushEffectHandler* effect : mEffects)
    {
        effect->handleBrushAddedToWorld();
    }
}

void QXBrushHandler::deactivate()
{
    mpPositioner->deactivate();
    for (IQXBrushEffectHandler* effect : mEffects)
    {
        effect->handleBrushRemovedFromWorld();
    }
}

void QXBrushHandler::update()
{
    // An invalid pointer counts as a released button, even while the button is down.
    mBrush.actionHeld =
        mState.getPointerValid() && mCommands.inputStateContainsCommandTrigger(kQXBrushHandlerAction, mState, 0.0f);
    // Kept for comparison, because the positioner may replace the target during its update.
    IZKEntity const* const previous = mBrush.target;
    mpPositioner->update();
    if (mBrush.target != previous)
    {
        notifyHandlersOfTargetChange();
    }
    updateBrushEffects();
}

void QXBrushHandler::updateBrushEffects()
{
    for (IQXBrushEffectHandler* effect : mEffects)
    {
        effect->update();
    }
}

void QXBrushHandler::notifyHandlersOfTargetChange()
{
    for (IQXBrushEffectHandler* effect : mEffects)
    {
        effect->handleTargetChanged();
    }
}
