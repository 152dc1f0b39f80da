// Starts the game program and checks, through the console stand-in's call trace, that it brings the
// platform up and down in order and ends in the console menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
struct ProgramRun
{
    int exitCode = -1;
    std::vector<std::string> calls;
};

ProgramRun runProgram(std::string const& arguments, std::string const& environment = "")
{
    ProgramRun run;
    std::string const command =
        environment + " ZK_STANDIN_TRACE=1 '" + ZK_GAME_EXECUTABLE + "' " + arguments + " 2>&1";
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

struct HeapUse
{
    std::string kind;
    std::string arena;
    unsigned long capacity;
    unsigned long peak;
};

// The lines of the stand-in's memory report after the header.
std::vector<HeapUse> readMemoryReport(std::filesystem::path const& path)
{
    std::vector<HeapUse> heaps;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string index;
        HeapUse heap;
        std::string capacity;
        std::string peak;
        std::getline(fields, index, ',');
        std::getline(fields, heap.kind, ',');
        std::getline(fields, heap.arena, ',');
        std::getline(fields, capacity, ',');
        std::getline(fields, peak, ',');
        heap.capacity = std::stoul(capacity);
        heap.peak = std::stoul(peak);
        heaps.push_back(heap);
    }
    return heaps;
}

TEST(ProgramEntryTest, StartsUpShutsDownAndReturnsToTheMenu)
{
    // Headless on the sample disc: the stand-in ends the system pump after a few hundred frames.
    // Start-up requests its packages from the disc and goes on without those it does not hold.
    std::filesystem::path const report =
        std::filesystem::temp_directory_path() / ("zoo-memory-" + std::to_string(getpid()) + ".csv");
    ProgramRun const run = runProgram("--frames 300", "ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                                          "' ZK_MEMORY_REPORT='" + report.string() + "'");
    EXPECT_EQ(run.exitCode, 0);

    // The game ran inside the console's two arenas.
    std::vector<HeapUse> const heaps = readMemoryReport(report);
    std::filesystem::remove(report);
    for (char const* arena : {"MEM1", "MEM2"})
    {
        EXPECT_TRUE(
            std::ranges::any_of(heaps, [&](HeapUse const& h) { return h.arena == arena && h.peak > 0; }))
            << arena;
    }
    for (HeapUse const& heap : heaps)
    {
        EXPECT_NE(heap.arena, "host");
        EXPECT_LE(heap.peak, heap.capacity);
    }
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
