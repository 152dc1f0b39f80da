/*
 * Records exit requests in flags and later acts on them from the game loop. The button callbacks
 * only set flags; possiblyResetOrShutdown does the work once handling is enabled and no save holds
 * it.
 */
#include "core/platform/ResetShutdownHandler.h"

#include "console/OS.h"

volatile bool ResetShutdownHandler::sEnabled = false;
volatile bool ResetShutdownHandler::sResetRequested = false;
volatile bool ResetShutdownHandler::sPowerOffRequested = false;
volatile bool ResetShutdownHandler::sReturnToMenuRequested = false;
volatile bool ResetShutdownHandler::sSaveInProgress = false;
// The callbacks start as a no-op, so they are called without a null check.
ResetShutdownHandler::Callback ResetShutdownHandler::mSoundCb = &ResetShutdownHandler::NullCallback;
ResetShutdownHandler::Callback ResetShutdownHandler::mControllerCb = &ResetShutdownHandler::NullCallback;
ResetShutdownHandler::Callback ResetShutdownHandler::mGraphicsCb = &ResetShutdownHandler::NullCallback;

void ResetShutdownHandler::initialize()
{
    // Cleared before the callbacks are installed, so a press arriving straight afterwards is not
    // wiped.
    sResetRequested = false;
    sPowerOffRequested = false;
    sReturnToMenuRequested = false;
    sSaveInProgress = false;
    OSSetResetCallback(&ResetCallback);
    OSSetPowerCallback(&PowerCallback);
}

void ResetShutdownHandler::ResetCallback()
{
    // A button press drops an existing save hold, whereas forceReset and forceReturnToMenu leave
    // it in place.
    sSaveInProgress = false;
    sResetRequested = true;
}

void ResetShutdownHandler::PowerCallback()
{
    sSaveInProgress = false;
    sPowerOffRequested = true;
}

bool ResetShutdownHandler::pendingResetOrShutdown()
{
    return sEnabled && (sResetRequested || sPowerOffRequested || sReturnToMenuRequested);
}

void ResetShutdownHandler::possiblyResetOrShutdown()
{
    if (!sEnabled || sSaveInProgress || !pendingResetOrShutdown())
    {
        return;
    }
    mSoundCb();
    mControllerCb();
    mGraphicsCb();
    if (sPowerOffRequested)
    {
        OSShutdownSystem();
    }
    else if (sResetRequested)
    {
        OSRestart(0);
    }
    else
    {
        OSReturnToMenu();
    }
}
