/*
 * Keeps three flags up to date from challenge, setting and enable messages, and uses them to
 * decide what the exit key does. The flags reach the key by two paths: update() reads the hotkey
 * map that fits the current state, and a soft-key message is answered directly with a screen
 * message. Both paths pass through live(), so a handler that is not live sends nothing on either.
 */
#include "game/tools/QXExitButtonHotkeyHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/IQXSettingManager.h"

QXExitButtonHotkeyHandler::QXExitButtonHotkeyHandler(ZKUKeyToMessageMap const& exhibitMap,
                                                     ZKUKeyToMessageMap const& challengeMap,
                                                     IQXSettingManager const& settings,
                                                     IZKUMessageHandler& bus, IIALInputState const& state)
    : ZKHotkeysInputHandler(exhibitMap, bus, state), ZKUListener(bus), mSettings(settings),
      mChallengeMap(challengeMap)
{
    // processMessage() tells exactly these types apart, so a type added there must be subscribed
    // here too.
    for (unsigned int const type :
         {ZKAMsg::StartChallengeTask, ZKAMsg::ChallengeTimeOut, ZKAMsg::QuitChallengeTask,
          ZKAMsg::ChallengeComplete, QXMessageTypes::LoadSetting, ZKAMsg::SettingActivated,
          QXMessageTypes::EnableExitButton, QXMessageTypes::ExitButtonSoftKeyPressed})
    {
        bus.subscribeToMessage(type, this);
    }
}

void QXExitButtonHotkeyHandler::update()
{
    if (!live())
    {
        return;
    }
    if (mInChallenge)
    {
        // The challenge map takes the place of the exhibit map held by the base class; the two are
        // not read in the same update.
        sendRecentInputToMessageMap(mChallengeMap);
    }
    else
    {
        ZKHotkeysInputHandler::update();
    }
}

void QXExitButtonHotkeyHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::StartChallengeTask)
    {
        mInChallenge = true;
    }
    else if (type == ZKAMsg::ChallengeTimeOut || type == ZKAMsg::QuitChallengeTask ||
             type == ZKAMsg::ChallengeComplete)
    {
        mInChallenge = false;
    }
    else if (type == QXMessageTypes::LoadSetting)
    {
        // Stays off until a SettingActivated message arrives for an exhibit.
        mEnabled = false;
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        handleSettingReady();
    }
    else if (type == QXMessageTypes::EnableExitButton)
    {
        // A message of this type that carries no bool leaves the flag as it was. The value is
        // inverted on storing: true clears mDisabled, false sets it.
        if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            mDisabled = !flag->getValue();
        }
    }
    else if (type == QXMessageTypes::ExitButtonSoftKeyPressed)
    {
        handleExitButtonSoftKeyPressed();
    }
}

void QXExitButtonHotkeyHandler::handleSettingReady()
{
    static constexpr int kSettingTypeExhibit = 1;
    // Each activation clears an earlier switch-off, so a disabling EnableExitButton has to arrive
    // after SettingActivated to last.
    mDisabled = false;
    mEnabled = mSettings.getSettingType() == kSettingTypeExhibit;
}

void QXExitButtonHotkeyHandler::handleExitButtonSoftKeyPressed()
{
    if (!live())
    {
        return;
    }
    getMessageHandler().dispatchMessage(ZKUMessage(mInChallenge
                                                       ? QXMessageTypes::ToggleQuitChallengeScreen
                                                       : QXMessageTypes::ActivateExhibitPauseScreen));
}
