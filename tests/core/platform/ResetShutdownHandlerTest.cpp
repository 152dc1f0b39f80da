/*
 * Checks when a request to reset, power off or return to the menu is carried out, and with which
 * exit code. The shutdown callbacks and the exit handler each append a word to one trace, so
 * comparing it checks their order as well: sound, graphics, exit. The handler's state is static
 * and outlives a test, which is why it is initialised again around each test and before each
 * scenario.
 */
#include "core/platform/ResetShutdownHandler.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Global because the callbacks are lambdas without captures and have no other way to reach it.
std::string gTrace;

class ResetShutdownHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gTrace.clear();
        // The replacement returns instead of ending the process, so the tests can go on after an
        // exit. The old handler is kept for TearDown.
        mPreviousExitHandler =
            OSStandInSetExitHandler([](int code) { gTrace += "exit" + std::to_string(code) + ";"; });
        ResetShutdownHandler::setSoundShutdownCallback([] { gTrace += "sound;"; });
        ResetShutdownHandler::setGraphicsShutdownCallback([] { gTrace += "graphics;"; });
        ResetShutdownHandler::initialize();
    }
    void TearDown() override
    {
        OSStandInSetExitHandler(mPreviousExitHandler);
        ResetShutdownHandler::initialize();
    }

    OSStandInExitHandler mPreviousExitHandler = nullptr;
};

TEST_F(ResetShutdownHandlerTest, RequestsWaitForHandlingToBeEnabled)
{
    OSStandInPressResetButton();
    // Handling may already be on from an earlier test in this process; it is never switched off.
    if (!ResetShutdownHandler::pendingResetOrShutdown())
    {
        ResetShutdownHandler::possiblyResetOrShutdown();
        EXPECT_EQ(gTrace, "");
    }
    ResetShutdownHandler::enableResetShutdownHandling();
    EXPECT_TRUE(ResetShutdownHandler::pendingResetOrShutdown());
    ResetShutdownHandler::possiblyResetOrShutdown();
    EXPECT_EQ(gTrace, "sound;graphics;exit" + std::to_string(kOSExitRestart) + ";");
}

struct Scenario
{
    char const* name;
    void (*act)();
    bool pending;
    int exitCode; // -1: nothing carried out
};

// Power-off beats reset and reset beats return to menu, whatever the order of the requests. A save
// in progress holds back forced requests, which stay pending until saveDone, but a press of the
// reset button goes through regardless.
TEST_F(ResetShutdownHandlerTest, CarriesOutTheStrongestRequestUnlessASaveHoldsIt)
{
    Scenario const scenarios[] = {
        {"nothing", [] {}, false, -1},
        {"menu", [] { ResetShutdownHandler::forceReturnToMenu(); }, true, kOSExitReturnToMenu},
        {"forced reset", [] { ResetShutdownHandler::forceReset(); }, true, kOSExitRestart},
        {"power beats reset",
         []
         {
             OSStandInPressResetButton();
             OSStandInPressPowerButton();
         },
         true, kOSExitShutdown},
        {"reset beats menu",
         []
         {
             ResetShutdownHandler::forceReturnToMenu();
             ResetShutdownHandler::forceReset();
         },
         true, kOSExitRestart},
        {"save holds a forced reset",
         []
         {
             ResetShutdownHandler::forceReset();
             ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
         },
         true, -1},
        {"save done releases it",
         []
         {
             ResetShutdownHandler::forceReturnToMenu();
             ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
             ResetShutdownHandler::saveDone();
         },
         true, kOSExitReturnToMenu},
        {"the reset button does not wait for a save",
         []
         {
             ResetShutdownHandler::forceReturnToMenu();
             ResetShutdownHandler::saveBeforeProcessingGameTerminationRequest(true);
             OSStandInPressResetButton();
         },
         true, kOSExitRestart},
    };
    ResetShutdownHandler::enableResetShutdownHandling();
    for (Scenario const& s : scenarios)
    {
        // Drops the request and the save hold of the previous scenario. Handling stays enabled, so
        // enabling it once before the loop is enough.
        ResetShutdownHandler::initialize();
        gTrace.clear();
        s.act();
        EXPECT_EQ(ResetShutdownHandler::pendingResetOrShutdown(), s.pending) << s.name;
        ResetShutdownHandler::possiblyResetOrShutdown();
        std::string const expected =
            s.exitCode < 0 ? "" : "sound;graphics;exit" + std::to_string(s.exitCode) + ";";
        EXPECT_EQ(gTrace, expected) << s.name;
    }
}
} // namespace
