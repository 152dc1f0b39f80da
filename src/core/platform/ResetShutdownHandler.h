#pragma once

// Turns the reset and power buttons and the HOME menu's reset and return-to-menu choices into one
// orderly exit. Requests are only recorded when they arrive (the buttons call from interrupt
// context); the game loop carries them out at a safe point, after any save it asked to finish.
class ResetShutdownHandler
{
public:
    using Callback = void (*)();

    // Clears every request and the save flag and installs the button callbacks.
    static void initialize();
    static void enableResetShutdownHandling() { sEnabled = true; }

    static void forceReset() { sResetRequested = true; }
    static void forceReturnToMenu() { sReturnToMenuRequested = true; }
    static void saveBeforeProcessingGameTerminationRequest(bool save) { sSaveInProgress = save; }
    static void saveDone() { sSaveInProgress = false; }
    static bool isSaveInProgress() { return sSaveInProgress; }

    static void setSoundShutdownCallback(Callback callback) { mSoundCb = callback; }
    static void setGraphicsShutdownCallback(Callback callback) { mGraphicsCb = callback; }

    static bool pendingResetOrShutdown();
    // Carries out a pending request unless a save holds it: shuts the sound, controllers and
    // graphics down, then powers off, restarts or returns to the menu (in that precedence). Returns
    // only when nothing was carried out.
    static void possiblyResetOrShutdown();

    static void ResetCallback();
    static void PowerCallback();
    static void NullCallback() {}

private:
    static volatile bool sEnabled;
    static volatile bool sResetRequested;
    static volatile bool sPowerOffRequested;
    static volatile bool sReturnToMenuRequested;
    static volatile bool sSaveInProgress;
    static Callback mSoundCb;
    static Callback mControllerCb;
    static Callback mGraphicsCb;
};
