#pragma once
#include "core/message/ZKUListener.h"
#include "input/ZKHotkeysInputHandler.h"

class IQXSettingManager;

// The exit soft key: in an exhibit it opens the exhibit's pause screen, during a challenge it
// toggles the quit-challenge screen. Inert while no exhibit is active, while a setting loads and
// while data has switched it off.
class QXExitButtonHotkeyHandler : public ZKHotkeysInputHandler, public ZKUListener
{
public:
    // Both maps must outlive the handler.
    QXExitButtonHotkeyHandler(ZKUKeyToMessageMap const& exhibitMap, ZKUKeyToMessageMap const& challengeMap,
                              IQXSettingManager const& settings, IZKUMessageHandler& bus,
                              IIALInputState const& state);

    void update() override;
    void processMessage(ZKUMessage const& message) override;

private:
    void handleSettingReady();
    void handleExitButtonSoftKeyPressed();
    bool live() const { return mEnabled && !mDisabled; }

    IQXSettingManager const& mSettings;
    ZKUKeyToMessageMap const& mChallengeMap;
    bool mInChallenge = false;
    // The current setting is an exhibit and has been activated.
    bool mEnabled = false;
    // Switched off by data.
    bool mDisabled = false;
};
