// Starts the game program and checks, through the console stand-in's call trace, that it brings the
// platform up and down in order and ends in the console menu.
#include <gtest/gtest.h>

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

ProgramRun runProgram()
{
    ProgramRun run;
    std::string const command = std::string("ZK_STANDIN_TRACE=1 '") + ZK_GAME_EXECUTABLE + "' 2>&1";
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
    ProgramRun const run = runProgram();
    EXPECT_EQ(run.exitCode, 0);
    // The optical-disc service initialises the disc library again when the service layer starts it.
    std::vector<std::string> const expected = {
        "OSInit",  "DVDInit",       "VIInit", "OSSetResetCallback", "OSSetPowerCallback",
        "DVDInit", "OSReturnToMenu"};
    EXPECT_EQ(run.calls, expected);
}
} // namespace
