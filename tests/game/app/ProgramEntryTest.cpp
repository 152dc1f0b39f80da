// Starts the game program and checks, through the console stand-in's call trace, that it brings the
// platform up and down in order and ends in the console menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
struct ProgramRun
{
    int exitCode = -1;
    std::vector<std::string> calls;
};

ProgramRun runProgram(std::string const& arguments)
{
    ProgramRun run;
    std::string const command =
        std::string("ZK_STANDIN_TRACE=1 '") + ZK_GAME_EXECUTABLE + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::string text(line);
        if (text.rfind("[console] ", 0) == 0)
            run.calls.push_back(text.substr(10, text.find_last_not_of("\n") - 9));
    }
    int const status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ProgramEntryTest, StartsUpShutsDownAndReturnsToTheMenu)
{
    // Headless: the stand-in ends the system pump after a few hundred frames.
    ProgramRun const run = runProgram("--frames 300");
    EXPECT_EQ(run.exitCode, 0);
    // The optical-disc service initialises the disc library again when the service layer starts it.
    std::vector<std::string> const expected = {
        "OSInit",  "DVDInit",       "VIInit", "OSSetResetCallback", "OSSetPowerCallback",
        "DVDInit", "OSReturnToMenu"};
    EXPECT_EQ(run.calls, expected);
}
} // namespace

TEST(ProgramEntryTest, AMalformedFrameLimitStopsBeforeStartUp)
{
    for (char const* arguments : {"--frames", "--frames 0", "--frames ten"})
    {
        ProgramRun const run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_EQ(std::find(run.calls.begin(), run.calls.end(), "DVDInit"), run.calls.end()) << arguments;
    }
}
