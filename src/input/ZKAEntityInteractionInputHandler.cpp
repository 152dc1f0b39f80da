/*
 * Binds buttons to three numbered commands and polls a list of inputs built on those commands,
 * sending an interaction to the trigger's current entity for each one that reports an event. The
 * constructor fills the interpreter first and then builds the inputs with it. Each update
 * refreshes the trigger, then walks the list in the order it was built. The handler owns the
 * inputs; the trigger, input state and timekeeper come from outside.
 */
#include "input/ZKAEntityInteractionInputHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IIALInputState.h"
#include "input/ZKButtonHoldInput.h"
#include "input/ZKButtonPressInput.h"
#include "input/ZKButtonReleaseInput.h"
#include "input/ZKClickInput.h"
#include "input/ZKInteractionTrigger.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <array>

ZKAEntityInteractionInputHandler::ZKAEntityInteractionInputHandler(
    IIALInputState const& state, IZKUTimekeeper const& time, ZKURefCountedPtr<IZKPropertyMap> const& configuration,
    ZKInteractionTrigger& trigger)
    : mTrigger(trigger), mState(state)
{
    static constexpr std::array<IALButton, 2> kMouseChord = {static_cast<IALButton>(256), static_cast<IALButton>(258)};
    static constexpr std::array<IALButton, 2> kRemoteChord = {IALButton::Wii_A, IALButton::Wii_B};
    // Commands 0 and 1 each have two alternative buttons, and command 2 stands for both buttons of
    // a pair together. The inputs built later refer to these numbers.
    mInterpreter.addCommandTrigger(0, static_cast<IALButton>(256));
    mInterpreter.addCommandTrigger(0, IALButton::Wii_A);
    mInterpreter.addCommandTrigger(1, static_cast<IALButton>(258));
    mInterpreter.addCommandTrigger(1, IALButton::Wii_B);
    mInterpreter.addChordTrigger(2, kMouseChord);
    mInterpreter.addChordTrigger(2, kRemoteChord);
    loadInteractionsFromPropertyMap(configuration, time);
}

ZKAEntityInteractionInputHandler::~ZKAEntityInteractionInputHandler()
{
    for (InteractionInfo const& info : mInteractions)
    {
        // The list is the sole owner: the click and hold members point at objects that are also in
        // it, so they must not be deleted separately.
        delete info.input;
    }
}

float ZKAEntityInteractionInputHandler::readTimeout(ZKURefCountedPtr<IZKPropertyMap> const& configuration, bool click)
{
    float const fallback = click ? kDefaultClickTime : kDefaultHoldTime;
    if (!configuration)
    {
        return fallback;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const timing =
        static_cast<IZKPropertyMap const&>(*configuration).getPropertyMapConst(click ? kButtonClickToken : kButtonHoldToken);
    // A missing map and a missing timeout both lead to the default. With just a hold map holding
    // 0.6, the click time is 0.3 and the hold time 0.6.
    return timing ? timing->getFloat(kTimeoutToken, fallback) : fallback;
}

void ZKAEntityInteractionInputHandler::loadInteractionsFromPropertyMap(
    ZKURefCountedPtr<IZKPropertyMap> const& configuration, IZKUTimekeeper const& time)
{
    static constexpr eAllocBucket kBucket = kAllocBucketGeneral;
    float const click = readTimeout(configuration, true);
    float const hold = readTimeout(configuration, false);
    // Room for the eight add calls below; raise it when another input is added.
    mInteractions.reserve(8);
    auto const add = [&](ZKInteractionType const& type, IZKInteractionInput* input)
    {
        // Null stays out of the list because update calls through every entry without a check.
        if (input != nullptr)
        {
            mInteractions.push_back({type, input});
        }
    };
    // The order of these calls is the order of sending: if a press and a click are both reported
    // in one frame, the entity gets the press first.
    add(ZKInteractionType::ActionButtonPress, new (kBucket) ZKButtonPressInput(mInterpreter, mState, 0));
    add(ZKInteractionType::ActionButtonRelease, new (kBucket) ZKButtonReleaseInput(mInterpreter, mState, 0));
    add(ZKInteractionType::SecondaryButtonPress, new (kBucket) ZKButtonPressInput(mInterpreter, mState, 1));
    add(ZKInteractionType::SecondaryButtonRelease, new (kBucket) ZKButtonReleaseInput(mInterpreter, mState, 1));
    mpActionClick = new (kBucket) ZKClickInput(mInterpreter, mState, mTrigger, 0, time, click);
    add(ZKInteractionType::ActionButtonClick, mpActionClick);
    mpActionHold = new (kBucket) ZKButtonHoldInput(mInterpreter, mState, mTrigger, 0, time, hold);
    add(ZKInteractionType::ActionButtonHold, mpActionHold);
    mpSecondaryClick = new (kBucket) ZKClickInput(mInterpreter, mState, mTrigger, 1, time, click);
    add(ZKInteractionType::SecondaryButtonClick, mpSecondaryClick);
    add(ZKInteractionType::ActionAndSecondaryButtonPress, new (kBucket) ZKButtonPressInput(mInterpreter, mState, 2));
}

void ZKAEntityInteractionInputHandler::deactivate()
{
    for (ZKClickInput* click : {mpActionClick, mpSecondaryClick})
    {
        if (click != nullptr)
        {
            click->reset();
        }
    }
    if (mpActionHold != nullptr)
    {
        mpActionHold->reset();
    }
    mTrigger.unsetInteractionEnt();
}

void ZKAEntityInteractionInputHandler::update()
{
    // While something else claims the cursor, the entity is released and the inputs are not polled
    // at all in that frame.
    if (mState.isCursorMouseoverClaimed())
    {
        mTrigger.unsetInteractionEnt();
        return;
    }
    // Runs before the polling, so that events found below go to the target chosen in this frame.
    mTrigger.update();
    for (InteractionInfo const& info : mInteractions)
    {
        if (info.input->checkInputHappened())
        {
            mTrigger.sendInteractionToCurrentEntity(info.type);
        }
    }
}
