// Starts the game program and checks, through the console stand-in's call trace, that it brings the
// platform up and down in order and ends in the console menu.
//
// Every run goes past the main menu into the sample exhibit: runProgram (and playScript, and the
// save-and-quit runs) merge slot 0's click into the run's input script, or give it that script
// alone: the pointer onto slot 0's "New zoo"/"Play" button, A pressed at frame 200 and released at
// 203, then the script's own pointer back at 204 (or the pointer off the screen, where the script
// set none). The exhibit thus starts kMenuFrames later than
// the intro's end would start it. A run that looks at the menu itself passes MenuStart::Stay.
#include "game/app/SoundWavReading.h"
#include "game/app/registry/QXControllerFactoryRegistrar.h"
#include "platform/console/StandInFolder.h"

#include "console/NAND.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// The setting manager's line for the exhibit's load, which the opening story asks for: the setting
// file, the instance, every state stepped through and the entity the instance adds (the animal),
// then the milliseconds it took.
constexpr char kExhibitLine[] =
    "Setting loaded: Config/Exhibit/SampleExhibitSetting.pmp, instance \"SampleExhibit\", states 1 2 3 4 5 6 7 8 "
    "9 11 12 14 15 16 17 18 19 20 0, 3 entities, ";
// The exhibit's entities by name, in the order made: the backdrop's, the setting's scenery (with the
// scratching post's performance point and the swimmer's and the climber's places), the keeper of
// its particle effects, its two spawn points and its two build slots, for each of the instance's
// three animals the three location proxies its perception places as its controllers are made and
// the animal, the default items of the two build slots (placed at the first load), the two places of
// touches on the world made when the setting is activated; and the camera it is seen through, its
// stage view.
constexpr char kExhibitEntitiesLine[] =
    "Setting entities: 39 [backdrop, Sky, Ground, Fence, FenceBoulder, Rocks, Water, Tree, ToyBall, ToyBox, FoodBowl, "
    "PondSpot, TreePerch, DrinkingSpot, DrinkingSpotPoint, SleepingHollow, ScratchingPost, ScratchingPostPoint, "
    "ParticlePrecacher, GrazeSpawnPoint, SleepSpawnPoint, FoliageSlot, ToySlot, PointOfInterestProxy, "
    "LocomotionStartPointProxy, ActiveCameraProxy, Animal, PointOfInterestProxy, LocomotionStartPointProxy, "
    "ActiveCameraProxy, Penguin, PointOfInterestProxy, LocomotionStartPointProxy, ActiveCameraProxy, Monkey, "
    "RoundBush, ToyBlock, TappedLocationProxy, BashedLocationProxy]; camera "
    "ExhibitCamera (StageView)";
// The stage view's opening flight: two seconds on the stepped clock of 33 ms a frame, 2.013 s.
constexpr char kOpeningFlightLine[] = "Opening flight: ExhibitCamera from PreRollCamera, 61 frames";
// The bodies the exhibit's entities put into the physics world (the pond's volume is the setting's
// water, not a body) as the load completes, and the navigation graph they make. Each animal stands on
// its character proxy, whose capsule and bump sphere are phantoms, not bodies; the ragdolls' ten
// bodies, named after their bones, come with the graphs' first frames: the penguin's and the
// monkey's are in by then, the tapir's not yet. The two build items bring their pick shapes.
constexpr char kExhibitBodiesLine[] =
    "Setting bodies: 39 [BackLeftLeg x2, BackRightLeg x2, Bush, Chest x2, Fence, FrontLeftLeg x2, FrontRightLeg x2, "
    "Ground, GroundTrigger, Head x2, KillPlane, Neck x2, Pelvis x2, Rock01 x2, Rock02 x2, Rock03 x2, Spine x2, "
    "Tail x2, ToyBall, ToyBall01, ToyBall02, ToyBlock, ToyBox, Tree, WaterSurface, WaterTrigger]";
constexpr char kExhibitNavigationLine[] =
    "Navigation: 52 ground and 4 water circles (9 cut), 49 fillers, 4 culling shapes, 8 blockers; bridges: 1 jump, "
    "1 water, 1 teleport, 1 climb.";
// Empty flash storage at start: the index, each slot's zoo data, photographs and thumbnails, and the
// banner, made once the creating-data dialog has been up a moment; blocks of 16384 bytes.
constexpr char kSaveFilesLine[] =
    "Save files created: 12 [ZooIndex, Locale, ZooInfo0, ZooPhot0, ZooThmb0, ZooInfo1, ZooPhot1, ZooThmb1, "
    "ZooInfo2, ZooPhot2, ZooThmb2, banner.bin], 9863168 bytes of flash storage";
// Golden comparisons: a channel may differ by this much, and this many pixels by more, which is what
// the compilers' floating point moves in a picture drawn on a stepped clock.
constexpr int kGoldenTolerance = 4;
constexpr std::uint32_t kGoldenDiffering = 100;

// Slot 0's click, and what it adds before the exhibit starts: the opening began as the intro ended,
// in frame 129; now it begins with the click's release.
constexpr char kSlotZeroButton[] = "440 142";
constexpr int kClickFrame = 200;
constexpr int kReleaseFrame = 203;
constexpr int kMenuFrames = 74;
// Without the intro movie the opening began at once; now the click starts it that much later.
constexpr int kMenuFramesWithoutIntro = 205;

enum class MenuStart
{
    PlaySlotZero,
    Stay,
};

// The frame of a script line, or -1 for a comment, a blank or a line that does not start with one.
long scriptFrame(std::string const& line)
{
    std::istringstream words(line);
    long frame = -1;
    return (words >> frame) ? frame : -1;
}

// The script with slot 0's click merged in by frame, the script's lines kept in their order (so a
// bad line keeps its number when it comes before the click). The pointer the script had set by the
// release is set again after it; without one the pointer leaves the screen.
std::string withSlotZeroPlayed(std::string const& script)
{
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string pointer;
    for (std::string const& line : lines)
    {
        long const frame = scriptFrame(line);
        if (frame >= 0 && frame <= kReleaseFrame && line.find(" 0 point ") != std::string::npos)
            pointer = line.substr(line.find(" point ") + 1);
    }
    std::string const click = std::to_string(kClickFrame) + " 0 point " + kSlotZeroButton + "\n" +
                              std::to_string(kClickFrame) + " 0 press A\n" + std::to_string(kReleaseFrame) +
                              " 0 release A\n";
    std::string const restore =
        std::to_string(kReleaseFrame + 1) + " 0 " + (pointer.empty() ? "point off" : pointer) + "\n";
    std::string merged;
    bool clicked = false;
    bool restored = false;
    for (std::string const& line : lines)
    {
        long const frame = scriptFrame(line);
        if (!clicked && frame > kClickFrame)
        {
            merged += click;
            clicked = true;
        }
        if (!restored && frame > kReleaseFrame + 1)
        {
            merged += clicked ? restore : click + restore;
            clicked = restored = true;
        }
        merged += line + "\n";
    }
    return merged + (clicked ? "" : click) + (restored ? "" : restore);
}

// A scratch file named after the process and a count, removed with the object.
class ScratchScript
{
public:
    explicit ScratchScript(std::string const& text)
        : mPath(std::filesystem::temp_directory_path() /
                ("zoo-script-" + std::to_string(getpid()) + "-" + std::to_string(sCount++) + ".txt"))
    {
        std::ofstream(mPath) << text;
    }
    ~ScratchScript() { std::filesystem::remove(mPath); }
    ScratchScript(ScratchScript const&) = delete;
    ScratchScript& operator=(ScratchScript const&) = delete;
    std::string path() const { return mPath.string(); }

private:
    static inline int sCount = 0;
    std::filesystem::path mPath;
};

struct ProgramRun
{
    int exitCode = -1;
    std::vector<std::string> calls;
    // Every other line the program wrote to standard error.
    std::vector<std::string> lines;
    // Seconds from the start to the start-up summary, and to the end.
    double secondsToSummary = 0;
    double seconds = 0;
    // Processor seconds the program used, in all.
    double cpuSeconds = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

ProgramRun runProgram(std::string arguments, std::string const& environment = "",
                      MenuStart menu = MenuStart::PlaySlotZero)
{
    ProgramRun run;
    // The run's own script, with slot 0's click merged in, or that click alone, first.
    std::optional<ScratchScript> script;
    if (menu == MenuStart::PlaySlotZero)
    {
        std::size_t const input = arguments.find("--input '");
        if (input != std::string::npos)
        {
            std::size_t const from = input + 9;
            std::size_t const to = arguments.find('\'', from);
            std::ifstream in(arguments.substr(from, to - from));
            script.emplace(withSlotZeroPlayed(std::string(std::istreambuf_iterator<char>(in), {})));
            arguments.replace(from, to - from, script->path());
        }
        else
        {
            script.emplace(withSlotZeroPlayed(""));
            arguments = "--input '" + script->path() + "' " + arguments;
        }
    }
    // A run without a flash folder of its own gets an empty one, removed after it.
    std::optional<StandInFolder> flash;
    std::string flashRoot;
    if (environment.find("ZK_NAND_ROOT=") == std::string::npos)
    {
        flash.emplace();
        flashRoot = " ZK_NAND_ROOT='" + flash->path().string() + "'";
    }
    std::string const command =
        environment + flashRoot + " ZK_STANDIN_TRACE=1 '" + ZK_GAME_EXECUTABLE + "' " + arguments + " 2>&1";
    double const cpuBefore = childCpuSeconds();
    auto const start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char line[8192];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::string text(line);
        text.erase(text.find_last_not_of("\n") + 1);
        if (text.rfind("[console] ", 0) == 0)
            run.calls.push_back(text.substr(10));
        else
            run.lines.push_back(text);
        if (text.rfind("Start-up: ", 0) == 0)
            run.secondsToSummary = secondsSince(start);
    }
    int const status = pclose(pipe);
    run.seconds = secondsSince(start);
    run.cpuSeconds = childCpuSeconds() - cpuBefore;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool hasLineWith(ProgramRun const& run, std::string const& text)
{
    return std::ranges::any_of(run.lines,
                               [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

// The summary line's field: the text between "<name> [" and "]".
std::string summaryList(std::string const& summary, std::string const& name)
{
    std::size_t const begin = summary.find(name + " [");
    if (begin == std::string::npos)
        return "<none>";
    std::size_t const from = begin + name.size() + 2;
    return summary.substr(from, summary.find(']', from) - from);
}

// The number after "<name> " in the summary line, or -1.
int summaryCount(std::string const& summary, std::string const& name)
{
    std::size_t const at = summary.find(name + " ");
    return at == std::string::npos ? -1 : std::stoi(summary.substr(at + name.size() + 1));
}

std::string summaryOf(ProgramRun const& run)
{
    auto const found = std::ranges::find_if(run.lines, [](std::string const& line)
                                            { return line.rfind("Start-up: ", 0) == 0; });
    return found != run.lines.end() ? *found : "";
}

std::string readFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries of a keys file: one "Entry" pair each.
int countKeyEntries(std::string const& text)
{
    int count = 0;
    for (std::size_t at = text.find("name=\"Entry\""); at != std::string::npos;
         at = text.find("name=\"Entry\"", at + 1))
        ++count;
    return count;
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
    ProgramRun const run =
        runProgram("--frames " + std::to_string(300 + kMenuFrames),
                   "ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "' ZK_MEMORY_REPORT='" + report.string() + "'");
    EXPECT_EQ(run.exitCode, 0);

    // Start-up says what it did, and every start-up package and property map is in.
    std::string const summary = summaryOf(run);
    ASSERT_NE(summary, "") << "no start-up summary";
    EXPECT_EQ(summaryList(summary, "packages"), "Loading2.pkg, HBM_eng.pkg, PropertyKeys.pkg, Loading3.pkg, "
                                                "Loading3Transient.pkg, LanguageStartup.pkg, "
                                                "Loading4.pkg, US_ENG_StrapScreen.pkg");
    std::string const maps = summaryList(summary, "property maps");
    for (char const* map :
         {"properties/propertykeys.xml", "startup/placeholder.pmp", "economy/tokenconstants.pmp"})
    {
        EXPECT_NE(maps.find(map), std::string::npos) << map << " is not in " << maps;
    }
    std::string const keys =
        readFile(std::filesystem::path(ZK_SAMPLE_DISC) / "data/Properties/PropertyKeys.xml");
    EXPECT_EQ(summaryCount(summary, "keys declared from data"), countKeyEntries(keys));
    EXPECT_GT(countKeyEntries(keys), 0);
    EXPECT_EQ(summaryCount(summary, "reports written"), 0);
    // The rule and controller kinds whose factories wait for services not built yet are named once
    // each, as information rather than a report.
    // The default material the renderer's set-up installed is named once, with its effect.
    int waiting = 0;
    int inputWaiting = 0;
    int defaultMaterial = 0;
    int exhibit = 0;
    int drawing = 0;
    int sound = 0;
    int animalFamilies = 0;
    int starAnimals = 0;
    int graphNodes = 0;
    int saveFiles = 0;
    int instancesPrepared = 0;
    int screensWaiting = 0;
    std::string const drawn = "Drawing: " + std::to_string(298 + kMenuFrames) + " frames shown; game thread ";
    for (std::string const& line : run.lines)
    {
        bool const isWaiting =
            line.find(" without a factory until their services exist: ") != std::string::npos;
        waiting += isWaiting ? 1 : 0;
        // The input line, once, with no handler waiting.
        bool const isInputWaiting = line.starts_with("Input handlers: ");
        inputWaiting += isInputWaiting ? 1 : 0;
        bool const isDefaultMaterial =
            line == "Default material: materials/default.zkmat, effect effects/wiieffect.xml";
        defaultMaterial += isDefaultMaterial ? 1 : 0;
        // The exhibit loaded as a setting.
        // On the machine's own clock the flight takes as many frames as two seconds hold.
        bool const isExhibit = line.starts_with(kExhibitLine) || line == kExhibitEntitiesLine ||
                               line == kExhibitBodiesLine || line == kExhibitNavigationLine ||
                               line == "Build slots: 2 [FoliageSlot, ToySlot]; Foliage cache 1" ||
                               line == "Exhibit play reset: 1 animal placed [Animal at GrazeSpawnPoint]" ||
                               line.starts_with("Opening flight: ExhibitCamera from PreRollCamera, ");
        exhibit += isExhibit ? 1 : 0;
        // On the running clock the story may earn the exhibit its first rank within the frames.
        bool const isRank = line.starts_with("Exhibit rank earned: SampleExhibit, rank index 1, ");
        // At the end, what the frames cost the game thread and the drawing workers.
        // The frame renderer skips the two frames after the exhibit's setting is activated.
        bool const isDrawing = line.starts_with(drawn);
        drawing += isDrawing ? 1 : 0;
        // The sound manager started on the disc's three banks; headless, no device is opened.
        bool const isSound = line == "Sound: 6 banks loaded [Init, UI, Motion, Music, Ambience, World], 65 events, output none";
        sound += isSound ? 1 : 0;
        // Every family manifest of the user settings, with two templates each.
        bool const isAnimalFamilies =
            line == "Animal families: 11 of 11 manifests loaded [Bear, BigCat, Crocodile, Elephant, Gazelle, "
                    "Giraffe, Koala, Monkey, Panda, Penguin, StrongHoofed]; absent []; templates 22";
        animalFamilies += isAnimalFamilies ? 1 : 0;
        // The new game's star animal from the catalog, in the gallery.
        bool const isStarAnimals = line == "Star animals: 1 placed in Gallery_Repository [StrongHoofed]";
        starAnimals += isStarAnimals ? 1 : 0;
        // The animals' AI says what it built and which states it runs (information, not reports).
        bool const isAI =
            line.starts_with("AI Animal: ") || line.starts_with("AI Penguin: ") || line.starts_with("AI Monkey: ");
        // The animation kit knows the engine's own graph-node classes.
        bool const isGraphNodes = line == "Behaviour graphs: 22 engine node classes registered";
        graphNodes += isGraphNodes ? 1 : 0;
        // The run's empty flash storage gets the registered save files and the banner.
        bool const isSaveFiles = line == kSaveFilesLine;
        saveFiles += isSaveFiles ? 1 : 0;
        // Loading the exhibit saves what changed, as every change of setting does.
        bool const isSaved = line.starts_with("Save game: slot 0 saved: ");
        bool const isParticles = line.starts_with("Particles: ");
        // Each animal's behaviour component sums up its frames when it ends.
        bool const isBehaviour = line.starts_with("Behaviour Animal: full component, ") ||
                                 line.starts_with("Behaviour Penguin: full component, ") ||
                                 line.starts_with("Behaviour Monkey: full component, ");
        // The exhibit's animals get their own coats and models before their entities are made.
        bool const isInstancesPrepared = line == "Instances prepared: 3 animals, 1 packfile, textures 6, models 3";
        instancesPrepared += isInstancesPrepared ? 1 : 0;
        // The screens not built yet, named once.
        bool const isScreensWaiting = line.starts_with("Screens waiting: ");
        screensWaiting += isScreensWaiting ? 1 : 0;
        // The audio stand-in takes no PCM, which the video player says once.
        EXPECT_TRUE(line.starts_with("Start-up: ") || isAI || line.starts_with("Property-map pool: ") ||
                    line == "No missing resources." ||
                    line == "GUI layouts: 22 precached [LetterboxOverlay, MainMenu, ZooHub, FamilyHub, ExhibitHub, "
                            "TutorialHub, AnimalInfoScreen, AnimalGallery, FernwoldCards, PhotoBrowser, "
                            "ToolWellPanel, AttackControlHint, HintScreen, MagicMoments, Credits, LoadingScreen, "
                            "AchievementBrowserScreen, WiiStrapScreen, AchievementPopups, ErrorMessage, "
                            "VirtualKeyboardOverlay, PlayerCursor]" ||
                    line == "ZKBink: Unable to switch to AX as output layer" || isWaiting || isInputWaiting ||
                    isDefaultMaterial || isExhibit || isRank || isDrawing || isSound || isAnimalFamilies ||
                    isStarAnimals || isGraphNodes || isSaveFiles || isSaved || isBehaviour || isParticles ||
                    isInstancesPrepared || isScreensWaiting)
            << "unexpected report: " << line;
    }
    // One line for the controller kinds while any waits (none once all have their factories): every
    // action and comparison has its factory.
    EXPECT_EQ(waiting, *QXControllerFactoryRegistrar::getWaitingNames() != '\0' ? 1 : 0);
    EXPECT_EQ(saveFiles, 1);
    EXPECT_EQ(inputWaiting, 1);
    EXPECT_EQ(defaultMaterial, 1);
    EXPECT_EQ(exhibit, 7) << "the exhibit's load, its entities, bodies, navigation graph, build slots, animal "
                             "placed at its spawn point and opening flight";
    EXPECT_EQ(drawing, 1);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(animalFamilies, 1);
    EXPECT_EQ(starAnimals, 1);
    EXPECT_EQ(graphNodes, 1);
    EXPECT_EQ(instancesPrepared, 1);
    EXPECT_EQ(screensWaiting, 1);
    // Not asserted: how long start-up takes and how busy the idle frame loop keeps one core.
    double const loopSeconds = run.seconds - run.secondsToSummary;
    std::printf("[ program  ] start-up to the first frame: %.2f s; 300 idle frames: %.2f s; processor "
                "use over the whole run: %.0f %% of one core\n",
                run.secondsToSummary, loopSeconds, 100.0 * run.cpuSeconds / run.seconds);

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
    // The optical-disc service initialises the disc library again when the service layer starts it;
    // the render device starts with the screen black, then the intro's frames show and the sample
    // exhibit's after them: the only frames shown black before the program returns to the menu are
    // one run while the exhibit's setting is changing, when no camera stands (its states, fewer
    // than 20 frames).
    std::vector<std::string> const start = {
        "OSInit",  "DVDInit",         "VIInit", "OSSetResetCallback", "OSSetPowerCallback",
        "DVDInit", "VISetBlack(true)"};
    ASSERT_GT(run.calls.size(), start.size() + 1);
    EXPECT_TRUE(std::equal(start.begin(), start.end(), run.calls.begin()));
    EXPECT_EQ(run.calls.back(), "OSReturnToMenu");
    auto const shown = run.calls.begin() + start.size();
    auto const blackFrom = std::find(shown, run.calls.end() - 1, "VISetBlack(true)");
    auto const blackTo = std::find(blackFrom, run.calls.end() - 1, "VISetBlack(false)");
    EXPECT_NE(blackFrom, shown) << "the intro's frames show first";
    EXPECT_LT(blackTo - blackFrom, 20);
    for (auto call = shown; call + 1 < run.calls.end(); ++call)
    {
        if (call < blackFrom || call >= blackTo)
        {
            EXPECT_EQ(*call, "VISetBlack(false)") << call - run.calls.begin();
        }
    }
}
} // namespace

TEST(ProgramEntryTest, SoundStartsOnTheDiscsBanksOrNotAtAll)
{
    // With the sound trace on, the kit says which banks it loaded; with "--no-audio" the silent
    // manager stands in and nothing is loaded.
    struct Case
    {
        char const* arguments;
        char const* soundLine;
        int bankLines;
    };
    for (Case const& c :
         {Case{"--frames 20", "Sound: 6 banks loaded [Init, UI, Motion, Music, Ambience, World], 65 events, output none", 6},
          Case{"--frames 20 --no-audio", "Sound: 0 banks loaded [], 0 events, output none", 0}})
    {
        ProgramRun const run = runProgram(c.arguments, "ZK_TRACE_SOUNDS=1 ZK_DISC_ROOT='" +
                                                           std::string(ZK_SAMPLE_DISC) + "'");
        EXPECT_EQ(run.exitCode, 0) << c.arguments;
        EXPECT_EQ(std::ranges::count(run.lines, std::string(c.soundLine)), 1) << c.arguments;
        EXPECT_EQ(std::ranges::count_if(run.lines,
                                        [](std::string const& line)
                                        { return line.starts_with("Sound bank ") && line.ends_with(" loaded"); }),
                  c.bankLines)
            << c.arguments;
        EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0) << c.arguments;
    }
    EXPECT_EQ(runProgram("--frames 20 --audio-out").exitCode, 1) << "--audio-out without a file";
}

TEST(ProgramEntryTest, AMalformedFrameLimitStopsBeforeStartUp)
{
    for (char const* arguments : {"--frames", "--frames 0", "--frames ten"})
    {
        ProgramRun const run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_EQ(std::find(run.calls.begin(), run.calls.end(), "DVDInit"), run.calls.end()) << arguments;
    }
}

namespace
{
// Writes the script to a scratch file and plays it headless on the baked disc, tracing the input
// and HOME messages and those named in traced (each followed by a comma).
ProgramRun playScript(std::string const& script, int frames, std::string const& traced = "",
                      MenuStart menu = MenuStart::PlaySlotZero)
{
    std::filesystem::path const file =
        std::filesystem::temp_directory_path() / ("zoo-input-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << script;
    ProgramRun run = runProgram("--frames " + std::to_string(frames) + " --input '" + file.string() + "'",
                                "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                    "' ZK_TRACE_MESSAGES=" + traced +
                                    "InputGainedFocus,InputLostFocus,HomeButtonPressed",
                                menu);
    std::filesystem::remove(file);
    return run;
}

// The program run with arguments and the script (slot 0's click merged in) on the flash storage of
// root. When killAt is given, the program is killed (SIGKILL) at the first line holding it.
ProgramRun runOnFlash(std::filesystem::path const& root, std::string const& arguments, std::string const& script,
                      std::string const& extraEnvironment = "", std::string const& killAt = "")
{
    std::filesystem::path const file =
        std::filesystem::temp_directory_path() / ("zoo-save-input-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << withSlotZeroPlayed(script);
    ProgramRun run;
    std::string const command = "echo \"PID $$\"; ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                "' ZK_NAND_ROOT='" + root.string() + "' " + extraEnvironment +
                                " exec '" + ZK_GAME_EXECUTABLE + "' " + arguments + " --input '" + file.string() +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    pid_t pid = 0;
    char line[8192];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        std::string text(line);
        text.erase(text.find_last_not_of("\n") + 1);
        if (text.starts_with("PID "))
            pid = std::stoi(text.substr(4));
        run.lines.push_back(text);
        if (!killAt.empty() && pid > 0 && text.find(killAt) != std::string::npos)
            kill(pid, SIGKILL);
    }
    int const status = pclose(pipe);
    std::filesystem::remove(file);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The HOME menu's return to the console menu, which saves the zoo on the way out, played on the
// flash storage of root, after the arguments given.
constexpr char kHomeSaveAndQuit[] = "260 0 point 320 240\n260 0 press Home\n263 0 release Home\n"
                                    "300 0 press A\n303 0 release A\n";
ProgramRun saveAndQuitOnFlash(std::filesystem::path const& root, std::string const& extraEnvironment = "",
                              std::string const& killAt = "", std::string const& arguments = "--frames 1000")
{
    return runOnFlash(root, arguments, kHomeSaveAndQuit, extraEnvironment, killAt);
}

// The last line that starts with prefix, without it; "<none>" without one.
std::string lastLineAfter(ProgramRun const& run, std::string const& prefix)
{
    auto const found = std::ranges::find_if(run.lines.rbegin(), run.lines.rend(), [&](std::string const& line)
                                            { return line.starts_with(prefix); });
    return found == run.lines.rend() ? "<none>" : found->substr(prefix.size());
}

long countLines(ProgramRun const& run, std::string const& text)
{
    return std::ranges::count(run.lines, text);
}
} // namespace

TEST(ProgramEntryTest, AnInputScriptPlaysASessionThroughTheHomeMenuToAReset)
{
    // A click in the middle, HOME once the intro is over, then A on the menu's reset button.
    ProgramRun const run = playScript("0 0 point 320 240\n200 0 press A\n203 0 release A\n"
                                      "260 0 press Home\n263 0 release Home\n"
                                      "290 0 point 496 240\n300 0 press A\n303 0 release A\n",
                                      600);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(countLines(run, "Message InputGainedFocus {0}"), 1);
    EXPECT_EQ(countLines(run, "Message InputLostFocus {0}"), 0);
    EXPECT_EQ(countLines(run, "Message HomeButtonPressed"), 1);
    EXPECT_TRUE(hasLineWith(run, "Input handlers: data maps loaded: "));

    // Without HOME the run ends at its frame limit.
    ProgramRun const quiet = playScript("0 0 point 320 240\n200 0 press A\n203 0 release A\n", 300);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(countLines(quiet, "Message InputGainedFocus {0}"), 1);
    EXPECT_EQ(countLines(quiet, "Message HomeButtonPressed"), 0);
}

// The HOME menu's return to the console menu saves and quits: the exhibit is taken apart for the
// start-up setting, the interim save reports itself done and the program returns to the menu
// before its frame limit (the reset handler waits for the save).
TEST(ProgramEntryTest, AnInputScriptSavesAndQuitsThroughTheHomeMenu)
{
    // The menu's middle button returns to the console menu.
    ProgramRun const run = playScript("260 0 point 320 240\n260 0 press Home\n263 0 release Home\n"
                                      "300 0 press A\n303 0 release A\n",
                                      1000, "UnloadSettingAndSaveToExit,SettingIsChanging,SettingFullyUnloaded,");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.calls.empty());
    EXPECT_EQ(run.calls.back(), "OSReturnToMenu");
    EXPECT_EQ(countLines(run, "Message HomeButtonPressed"), 1);
    // The exhibit's load, then the save and quit's change: the old place taken apart to the end.
    std::vector<std::string> traced;
    std::ranges::copy_if(run.lines, std::back_inserter(traced),
                         [](std::string const& line)
                         { return line.starts_with("Message ") && line != "Message HomeButtonPressed" &&
                                  !line.starts_with("Message Input"); });
    EXPECT_EQ(traced, (std::vector<std::string>{"Message SettingIsChanging", "Message SettingFullyUnloaded",
                                                "Message UnloadSettingAndSaveToExit", "Message SettingIsChanging"}))
        << "the program ends once the exhibit is saved, before its teardown is through";
    auto const drawing = std::ranges::find_if(run.lines, [](std::string const& line)
                                              { return line.starts_with("Drawing: "); });
    ASSERT_NE(drawing, run.lines.end());
    EXPECT_LT(std::stoi(drawing->substr(9)), 1000) << "it ended before its frame limit";
}

// The main menu's click on slot 0 at frame 200, then HOME pressed once the opening runs and the
// menu closed with B 90 frames later, headless on a clock of 33 ms a frame, the sound rendered into
// a WAV: the traces name the click of the menu's "Select" row and the HOME menu's chimes once each
// and the remotes' motors stopped, and the WAV holds each sound from its frame, as long and as loud
// as its clip, with silence elsewhere.
TEST(ProgramEntryTest, AnInputScriptRingsTheMenusClickAndTheHomeMenusChimesOverTheGamesPausedSound)
{
    constexpr int kFrames = 300 + kMenuFrames;
    constexpr unsigned kFrameSamples = 48 * 33;
    // The menu's movie hears the press of A in the frame after it, and plays the click then.
    constexpr unsigned kPressed[] = {kClickFrame + 1, 150 + kMenuFrames, 240 + kMenuFrames};
    std::string const stem =
        (std::filesystem::temp_directory_path() / ("zoo-chimes-" + std::to_string(getpid()))).string();
    std::filesystem::path const script = stem + ".txt";
    std::filesystem::path const wav = stem + ".wav";
    std::ofstream(script) << kPressed[1] << " 0 press Home\n" << kPressed[1] + 3 << " 0 release Home\n"
                          << kPressed[2] << " 0 press B\n" << kPressed[2] + 3 << " 0 release B\n";
    ProgramRun const run =
        runProgram("--frames " + std::to_string(kFrames) + " --clock-step 33 --input '" + script.string() +
                       "' --audio-out '" + wav.string() + "'",
                   "ZK_VI_HEADLESS=1 ZK_TRACE_SOUNDS=1 ZK_TRACE_MESSAGES=HomeButtonMenuActivation ZK_DISC_ROOT='" +
                       std::string(ZK_SAMPLE_DISC) + "'");
    std::filesystem::remove(script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);

    // The click, then the HOME menu opened and closed once each; apart from the music, the exhibit's
    // ambience and the sounds of its things, the only events posted are the pause and resume of the
    // intro movie, the rumble of the pointer coming onto the picture for the click, which the remote
    // feels and the speakers do not hear, the click, the end of the loading screen's music once the
    // exhibit is in, the game's pause for the HOME menu, the chimes and the pause and resume of the
    // game's sound by the HOME menu and by the game, in that order; each time every remote's motor is
    // stopped.
    std::vector<std::string> traced;
    std::ranges::copy_if(run.lines, std::back_inserter(traced),
                         [](std::string const& line)
                         {
                             for (char const* world : {"Sound post Play_Music_", "Sound post Stop_Music_Menu",
                                                       "Sound post Play_Ambience_", "Sound post Play_Collision_",
                                                       "Sound post Footstep"})
                                 if (line.starts_with(world))
                                     return false;
                             return line.starts_with("Message ") || line.starts_with("Sound post ");
                         });
    // The game is paused under the HOME menu: the exhibit's birds, whose chirps come at most 2.5 s
    // apart, stay silent through its 3 s.
    auto const traceLine = [&run](std::string const& text)
    { return std::ranges::find(run.lines, text) - run.lines.begin(); };
    long const homeOpened = traceLine("Message HomeButtonMenuActivation {true}");
    long const homeClosed = traceLine("Message HomeButtonMenuActivation {false}");
    ASSERT_LT(homeClosed, static_cast<long>(run.lines.size()));
    EXPECT_EQ(std::count_if(run.lines.begin() + homeOpened, run.lines.begin() + homeClosed,
                            [](std::string const& line)
                            { return line.starts_with("Sound post Play_Ambience_Chirp "); }),
              0);
    EXPECT_GT(std::count_if(run.lines.begin() + homeClosed, run.lines.end(),
                            [](std::string const& line)
                            { return line.starts_with("Sound post Play_Ambience_Chirp "); }),
              0)
        << "they sing again once it closes";
    for (std::string& line : traced)
        line = line.substr(0, line.find(" object "));
    EXPECT_EQ(traced, (std::vector<std::string>{
                          "Sound post Pause_All", "Sound post Resume_All", "Sound post Play_Rumble_Short_Soft",
                          "Sound post Play_UI_Click", "Sound post Stop_Music_LoadScreen", "Sound post Pause_All",
                          "Message HomeButtonMenuActivation {true}", "Sound post HomeMenuActivated",
                          "Sound post Pause_All", "Message HomeButtonMenuActivation {false}",
                          "Sound post HomeMenuClosed", "Sound post Resume_All", "Sound post Resume_All"}));
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(countLines(run, "Sound WPADControlMotor " + std::to_string(channel) + " stop"), 2) << channel;

    SoundKitPCM pcm;
    ASSERT_EQ(soundWavRead(wav, pcm), "");
    std::filesystem::remove(wav);
    // As long as the run, frame by frame from the kit's start.
    EXPECT_NEAR(static_cast<double>(pcm.frames()), kFrames * kFrameSamples, kFrameSamples);
    std::vector<double> const windows = soundWavWindows(pcm);
    // The menu's music and the exhibit's sound play under the click; while the HOME menu is open they
    // are paused and its opening chime rings first, at its own gain.
    std::ifstream bankFile(std::filesystem::path(ZK_SAMPLE_DISC) / "data/00_Retail/Sound/00_Retail/UI.bnk",
                           std::ios::binary);
    std::vector<unsigned char> const bank{std::istreambuf_iterator<char>(bankFile), std::istreambuf_iterator<char>()};
    SoundKitBank ui;
    ASSERT_EQ(ui.read(bank.data(), bank.size()), "");
    SoundKitClip const* const chime = ui.findClip(AK::SoundEngine::GetIDFromString("ChimeUp"));
    ASSERT_NE(chime, nullptr);
    std::vector<double> const chimeWindows = soundWavWindows(chime->pcm);
    unsigned const chimeLength = soundWavAudibleWindows(chimeWindows, 0, 0.001);
    unsigned const opened = kPressed[1] * kFrameSamples / kSoundWavWindow;
    unsigned const closed = kPressed[2] * kFrameSamples / kSoundWavWindow;
    ASSERT_LT(closed, windows.size());
    std::vector<unsigned> const onsets =
        soundWavOnsets(std::vector<double>(windows.begin() + opened + 3, windows.begin() + closed), 0.01);
    ASSERT_FALSE(onsets.empty());
    unsigned const rang = opened + 3 + onsets.front();
    EXPECT_NEAR(static_cast<double>(rang), opened, 6.0);
    // From the press on: the chime's first windows are its loudest, louder than the music before.
    double const peak = *std::max_element(windows.begin() + opened, windows.begin() + opened + chimeLength);
    double const clipPeak = *std::max_element(chimeWindows.begin(), chimeWindows.end());
    EXPECT_NEAR(20.0 * std::log10(peak / clipPeak), chime->volumeDb, 2.0);
    EXPECT_LT(windows[rang + chimeLength + 5], 0.001) << "the game's sound stays paused after the chime";
}

namespace
{
// The picture shown after frames on the baked disc, taken on the stepped clock, with the input
// script when one is given.
GoldenPicture screenAfter(int frames, MenuStart menu, std::string const& script = "")
{
    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zoo-screen-" + std::to_string(getpid()) + ".png");
    std::optional<ScratchScript> input;
    std::string arguments = "--frames " + std::to_string(frames) + " --clock-step 33 --screenshot '" + shot.string() + "'";
    if (!script.empty())
    {
        input.emplace(script);
        arguments += " --input '" + input->path() + "'";
    }
    ProgramRun const run = runProgram(arguments, "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "'", menu);
    EXPECT_EQ(run.exitCode, 0);
    GoldenPicture picture;
    EXPECT_TRUE(readPng(shot.string(), picture));
    std::filesystem::remove(shot);
    return picture;
}

// The screens' messages of a run, without the strap screen's and the cursor layout's.
std::vector<std::string> screenMessages(ProgramRun const& run)
{
    std::vector<std::string> traced;
    std::ranges::copy_if(run.lines, std::back_inserter(traced),
                         [](std::string const& line)
                         {
                             return line.starts_with("Message ") && line.find("WiiStrapScreen") == std::string::npos &&
                                    line.find("PlayerCursor") == std::string::npos &&
                                    !line.starts_with("Message Input") && line != "Message HomeButtonPressed";
                         });
    return traced;
}

constexpr char kScreenTrace[] = "OpenGUI,CloseGUI,UIStateTransition,MainMenuGUIAction,ActivateZooHubScreen,"
                                "ActivateLoadingScreen,ShowLoadingHint,LoadSetting,SettingFullyLoaded,"
                                "ActivateModalUI,DeactivateModalUI,";
} // namespace

// The intro ends in the main menu: three empty slots, the first highlighted. On the empty flash
// storage the save files' "creating data" notice opens first and takes itself down before the menu
// opens. Slot 0's "New zoo" chooses it: the flow moves once from the menu to the zoo hub's first
// visit, the menu closes, the zoo hub's place shows the loading screen with the exhibit's hints and
// asks for the exhibit, whose ready story closes the loading screen as the setting completes; no
// other modal layout opens. On the same flash storage, once the zoo is saved, the next run's "Play"
// loads slot 0's zoo and moves to the zoo hub itself.
TEST(ProgramEntryTest, TheMainMenusSlotZeroLoadsTheExhibitBehindTheLoadingScreen)
{
    EXPECT_TRUE(matchesGolden("main_menu", screenAfter(180, MenuStart::Stay), kGoldenTolerance, kGoldenDiffering));
    // The hint is picked at random, so its line (rows 240-279) is compared only for holding text, in
    // the hint's pale green; which hint shows is checked in-process (LoadingScreenSampleDiscTest).
    GoldenPicture loading = screenAfter(215, MenuStart::PlaySlotZero);
    unsigned hintPixels = 0;
    for (std::uint32_t y = 240; y < 280 && y < loading.height; ++y)
        for (std::uint32_t x = 0; x < loading.width; ++x)
        {
            std::uint8_t* const rgb = &loading.rgb[3 * (y * loading.width + x)];
            hintPixels += rgb[1] > 0x80 ? 1 : 0;
            std::fill(rgb, rgb + 3, std::uint8_t{0});
        }
    EXPECT_GT(hintPixels, 200u) << "a hint is shown";
    EXPECT_TRUE(matchesGolden("loading_screen", loading, kGoldenTolerance, kGoldenDiffering));

    ProgramRun const run = playScript("", 400, kScreenTrace);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    EXPECT_EQ(screenMessages(run),
              (std::vector<std::string>{
                  "Message OpenGUI {GUIName ErrorMessage}",
                  "Message ActivateModalUI",
                  "Message CloseGUI {GUIName ErrorMessage}",
                  "Message DeactivateModalUI",
                  "Message OpenGUI {GUIName MainMenu}",
                  "Message MainMenuGUIAction {IntValue 0, UIAction ZooSelected}",
                  "Message UIStateTransition {NextUIState 2, PreviousUIState 1}",
                  "Message CloseGUI {GUIName MainMenu}",
                  "Message ActivateZooHubScreen {0}",
                  "Message ActivateLoadingScreen",
                  "Message OpenGUI {GUIName LoadingScreen}",
                  "Message ShowLoadingHint {InstanceName SampleExhibit}",
                  "Message LoadSetting {InstanceName SampleExhibit, Setting, StoryID SampleExhibitReady}",
                  "Message CloseGUI {GUIName LoadingScreen}",
                  "Message SettingFullyLoaded",
              }));
    EXPECT_TRUE(hasLineWith(run, "Opening flight: ExhibitCamera from PreRollCamera, ")) << "the exhibit shows";

    StandInFolder flash;
    EXPECT_EQ(saveAndQuitOnFlash(flash.path()).exitCode, 0);
    ProgramRun const second =
        runProgram("--frames 260 --clock-step 33",
                   "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "' ZK_NAND_ROOT='" +
                       flash.path().string() + "' ZK_TRACE_MESSAGES=" + kScreenTrace);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(countLines(second, "Message UIStateTransition {NextUIState 3, PreviousUIState 1}"), 1);
    EXPECT_EQ(countLines(second, "Message UIStateTransition {NextUIState 2, PreviousUIState 1}"), 0);
    EXPECT_TRUE(hasLineWith(second, "Save game: slot 0 loaded: "));
}

// In the hand's mode a click on the lawn stays a click; A held on it past the click time-out turns
// the hand into the rollover hand until A is let go.
TEST(ProgramEntryTest, HoldingAOnTheLawnTurnsTheHandIntoTheRolloverHandUntilReleased)
{
    std::ostringstream script;
    script << "0 0 point 320 420\n"
           << 300 + kMenuFrames << " 0 press A\n" << 303 + kMenuFrames << " 0 release A\n"
           << 330 + kMenuFrames << " 0 press A\n" << 370 + kMenuFrames << " 0 release A\n";
    ProgramRun const run = playScript(script.str(), 390 + kMenuFrames, "SetInputMode,");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> modes;
    std::ranges::copy_if(run.lines, std::back_inserter(modes), [](std::string const& line)
                         { return line.starts_with("Message SetInputMode {InputMode") && line.ends_with("PlayerID 0}"); });
    EXPECT_EQ(modes, (std::vector<std::string>{"Message SetInputMode {InputMode 14, PlayerID 0}",
                                               "Message SetInputMode {InputMode 2, PlayerID 0}"}));
}

// The main menu turns the remotes' rumble on; pointing player 0's remote off the picture and back
// then gives two short soft rumbles, each played as the sound kit's motion event on that remote's
// motor alone. Pointing at the picture from the first frame, before the rumble is on, gives none.
// The menu's music from the main menu on, then with the exhibit its music, its birds, pond and
// wind, the ball's first landing once and each animal's steps on its own emitter: in the sound kit's
// trace, in order, and in the rendered sound without a silent half second from the menu on.
TEST(ProgramEntryTest, TheMenuAndTheExhibitSoundWithMusicAmbienceLandingsAndSteps)
{
    constexpr int kFrames = 600 + kMenuFrames;
    std::filesystem::path const wav =
        std::filesystem::temp_directory_path() / ("zoo-world-sound-" + std::to_string(getpid()) + ".wav");
    ProgramRun const run =
        runProgram("--frames " + std::to_string(kFrames) + " --clock-step 33 --audio-out '" + wav.string() + "'",
                   "ZK_VI_HEADLESS=1 ZK_TRACE_SOUNDS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    auto const first = [&run](std::string const& prefix)
    {
        auto const found = std::ranges::find_if(run.lines, [&](std::string const& line) { return line.starts_with(prefix); });
        return found - run.lines.begin();
    };
    auto const count = [&run](std::string const& prefix)
    { return std::ranges::count_if(run.lines, [&](std::string const& line) { return line.starts_with(prefix); }); };
    long const end = static_cast<long>(run.lines.size());
    EXPECT_LT(first("Sound post Play_Music_Menu "), first("Sound post Play_UI_Click "));
    EXPECT_LT(first("Setting loaded: "), first("Sound post Play_Music_Exhibit "));
    EXPECT_LT(first("Sound post Play_Music_Exhibit "), end);
    EXPECT_EQ(count("Sound post Play_Ambience_Water "), 1);
    EXPECT_EQ(count("Sound post Play_Ambience_Wind "), 1);
    EXPECT_EQ(count("Sound bank 00_retail/sound/00_retail/ambience.bnk loaded"), 1);
    EXPECT_EQ(count("Sound bank 00_retail/sound/00_retail/world.bnk loaded"), 1);
    EXPECT_EQ(count("Sound post Play_Collision_"), 1) << "the ball's first landing, once";
    EXPECT_EQ(count("Sound post Play_Collision_BallRubber_Grass "), 1);

    // A chirp at least every "SoundMaxDelay" (2.5 s, 75 frames) over the exhibit's last 300 frames or
    // more, with two at most at once.
    EXPECT_GE(count("Sound post Play_Ambience_Chirp "), 300 / 75);

    // The backdrop's environment (strength 0.4) is given to each emitter's game object once.
    std::map<std::string, int> environments;
    for (std::string const& line : run.lines)
        if (line.starts_with("Sound object ") && line.ends_with("=0.4"))
            ++environments[line.substr(0, line.find(" environments "))];
    EXPECT_GE(environments.size(), 2u) << "the pond and the fence at least";
    for (auto const& [object, times] : environments)
        EXPECT_EQ(times, 1) << object;

    // Each step on the game object of one of the three animals' own emitters, each animal stepping.
    std::set<std::string> stepping;
    for (std::string const& line : run.lines)
        if (line.starts_with("Sound post Footstep "))
            stepping.insert(line.substr(0, line.find(" playing")));
    EXPECT_EQ(stepping.size(), 3u) << ::testing::PrintToString(stepping);

    SoundKitPCM pcm;
    ASSERT_EQ(soundWavRead(wav, pcm), "");
    std::filesystem::remove(wav);
    std::vector<double> const windows = soundWavWindows(pcm);
    std::vector<unsigned> const onsets = soundWavOnsets(windows, 0.001);
    ASSERT_FALSE(onsets.empty());
    for (unsigned from = onsets.front(); from + 50 <= windows.size(); from += 50)
        EXPECT_GT(*std::max_element(windows.begin() + from, windows.begin() + from + 50), 0.001)
            << "the half second from window " << from;
}

TEST(ProgramEntryTest, PointingOffThePictureAndBackRumblesTheRemoteTwiceThroughTheSoundKit)
{
    std::filesystem::path const script =
        std::filesystem::temp_directory_path() / ("zoo-rumble-" + std::to_string(getpid()) + ".txt");
    std::ofstream(script) << "0 0 point 320 240\n"
                          << 300 + kMenuFrames << " 0 point off\n"
                          << 320 + kMenuFrames << " 0 point 320 240\n";
    ProgramRun const run =
        runProgram("--frames " + std::to_string(340 + kMenuFrames) + " --clock-step 33 --input '" +
                       script.string() + "'",
                   "ZK_VI_HEADLESS=1 ZK_TRACE_SOUNDS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "'");
    std::filesystem::remove(script);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> motion;
    std::ranges::copy_if(run.lines, std::back_inserter(motion),
                         [](std::string const& line) { return line.starts_with("Sound motion play "); });
    EXPECT_EQ(motion, (std::vector<std::string>{"Sound motion play Play_Rumble_Short_Soft player 0",
                                                "Sound motion play Play_Rumble_Short_Soft player 0"}));
}

// The remote's free buttons pick player 0's tools through the tool well once the main menu and then
// the opening have put every player in the hand's mode; before that no mode is live and they do
// nothing. The minus
// button is the exit soft key: the opening's heart challenge is up by then, so each press toggles
// the quit-challenge screen.
TEST(ProgramEntryTest, TheToolKeysSwitchPlayerZerosInputModeThroughTheToolWell)
{
    std::ostringstream script;
    script << "0 0 point 320 240\n20 0 press 2\n23 0 release 2\n30 0 press Minus\n33 0 release Minus\n";
    for (auto const& [frame, button] : {std::pair{300, "2"}, std::pair{320, "Plus"}, std::pair{340, "C"},
                                        std::pair{380, "Minus"}, std::pair{390, "Minus"}})
        script << frame + kMenuFrames << " 0 press " << button << "\n"
               << frame + kMenuFrames + 3 << " 0 release " << button << "\n";
    ProgramRun const run = playScript(script.str(), 400 + kMenuFrames,
                                      "SetInputMode,ToolWellCursorClicked,PlayUISound,ExitButtonSoftKeyPressed,"
                                      "ToggleQuitChallengeScreen,ActivateExhibitPauseScreen,");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(hasLineWith(run, "Input handlers: data maps loaded: 24 of 24"));
    EXPECT_FALSE(hasLineWith(run, "Input handlers waiting"));
    EXPECT_TRUE(hasLineWith(run, "Build slots: 2 [FoliageSlot, ToySlot]; Foliage cache 1"));
    std::vector<std::string> traced;
    std::ranges::copy_if(run.lines, std::back_inserter(traced),
                         [](std::string const& line)
                         { return line.starts_with("Message ") && !line.starts_with("Message Input"); });
    EXPECT_EQ(traced, (std::vector<std::string>{
                          "Message SetInputMode {InputMode 2}",
                          "Message PlayUISound {Play_Music_Menu}",
                          "Message SetInputMode {InputMode 2}",
                          "Message PlayUISound {Play_Music_Exhibit}",
                          "Message ToolWellCursorClicked {PlayerID 0, ToolID Brush}",
                          "Message SetInputMode {InputMode 5, PlayerID 0}",
                          "Message PlayUISound {Play_Tool_UI_SelectTool}",
                          "Message ToolWellCursorClicked {PlayerID 0, ToolID Bubbles}",
                          "Message SetInputMode {InputMode 9, PlayerID 0}",
                          "Message PlayUISound {Play_Tool_UI_SelectTool}",
                          "Message ToolWellCursorClicked {PlayerID 0, ToolID Hand}",
                          "Message SetInputMode {InputMode 2, PlayerID 0}",
                          "Message PlayUISound {Play_Tool_UI_SelectTool}",
                          "Message ExitButtonSoftKeyPressed",
                          "Message ToggleQuitChallengeScreen",
                          "Message ExitButtonSoftKeyPressed",
                          "Message ToggleQuitChallengeScreen",
                      }));
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
}

// Once the opening flight has landed, + takes up the bubble gun; held A blows a bubble at once and then one every 0.2 to 0.5 s, none
// while the pointer is off the picture (10 frames of the 60), each heard.
TEST(ProgramEntryTest, HoldingAWithTheBubbleGunBlowsBubblesWhileThePointerIsOnThePicture)
{
    std::ostringstream script;
    script << 300 + kMenuFrames << " 0 point 300 300\n"
           << 300 + kMenuFrames << " 0 press Plus\n"
           << 303 + kMenuFrames << " 0 release Plus\n"
           << 310 + kMenuFrames << " 0 press A\n"
           << 340 + kMenuFrames << " 0 point off\n"
           << 350 + kMenuFrames << " 0 point 300 300\n"
           << 370 + kMenuFrames << " 0 release A\n";
    ProgramRun const run = playScript(script.str(), 400 + kMenuFrames, "BubbleBlown,PlayUISound,");
    EXPECT_EQ(run.exitCode, 0);
    long const blown = countLines(run, "Message BubbleBlown");
    EXPECT_GE(blown, 4);
    EXPECT_LE(blown, 11);
    EXPECT_EQ(countLines(run, "Message PlayUISound {Sample_BubbleBlown}"), blown);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
}

// Holding A on the animal with the hand starts touching it: the touch mode, in which a swipe of the
// remote reaches the animal as one horizontal swipe (the swipe right that follows at once is within
// the gesture's rest), and letting go of A goes back to the hand and ends the touch.
TEST(ProgramEntryTest, HoldingAOnTheAnimalTouchesItAndASwipeReachesItOnce)
{
    std::ostringstream script;
    script << 300 + kMenuFrames << " 0 point 279 202\n"
           << 306 + kMenuFrames << " 0 press A\n"
           << 346 + kMenuFrames << " 0 swipe left\n"
           << 351 + kMenuFrames << " 0 swipe right\n"
           << 386 + kMenuFrames << " 0 release A\n";
    ProgramRun const run = playScript(script.str(), 420 + kMenuFrames, "SetInputMode,TouchObject,TouchEnded,PlayUISound,");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> traced;
    std::ranges::copy_if(run.lines, std::back_inserter(traced),
                         [](std::string const& line) {
                             return line.starts_with("Message SetInputMode {InputMode 13") ||
                                    (line.starts_with("Message TouchObject {ClickTransform, GUID ") &&
                                     line.ends_with(", InputMode 2, PlayerID 0}")) ||
                                    line == "Message PlayUISound {Sample_Swipe}" ||
                                    line == "Message PlayUISound {Sample_Chain}" ||
                                    line.starts_with("Message SetInputMode {InputMode 2, PlayerID 0}") ||
                                    line.starts_with("Message TouchEnded");
                         });
    for (std::string& line : traced)
        if (line.starts_with("Message TouchObject"))
            line = "the animal's TouchObject";
    EXPECT_EQ(traced, (std::vector<std::string>{
                          "Message SetInputMode {InputMode 13, PlayerID 0}",
                          "the animal's TouchObject",
                          "Message PlayUISound {Sample_Swipe}",
                          "Message SetInputMode {InputMode 2, PlayerID 0}",
                          "Message TouchEnded {EntityHandle, PlayerID 0}",
                      }));
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
}

// The camera key Z puts player 0 in the camera's mode and A takes a photo of the exhibit: the view
// holds still for a second, so the A pressed again 20 frames later takes none. The HOME menu's return
// to the console menu then saves the zoo, and slot 0's photographs file holds the one photo, a JPEG
// of 320 x 240.
namespace
{
// The folder of the game's own files in a flash folder: its home directory there.
std::filesystem::path gameFilesIn(StandInFolder const& flash)
{
    char home[kNANDHomeDirCapacity];
    std::string const previousRoot = NANDStandInGetRoot();
    NANDStandInSetRoot(flash.path().string().c_str());
    NANDGetHomeDir(home);
    NANDStandInSetRoot(previousRoot.c_str());
    return flash.path() / std::string(home).substr(1);
}
} // namespace

TEST(ProgramEntryTest, TheCameraKeyAndATakeOnePhotoThatTheSaveKeeps)
{
    StandInFolder flash;
    std::filesystem::path const files = gameFilesIn(flash);
    std::filesystem::path const script =
        std::filesystem::temp_directory_path() / ("zoo-camera-" + std::to_string(getpid()) + ".txt");
    std::ofstream out(script);
    out << "0 0 point 320 240\n";
    for (auto const& [frame, event] : {std::pair{300, "press Z"}, {303, "release Z"}, {330, "press A"},
                                       {333, "release A"}, {350, "press A"}, {353, "release A"},
                                       {400, "press Home"}, {403, "release Home"}, {440, "press A"},
                                       {443, "release A"}})
        out << frame + kMenuFrames << " 0 " << event << "\n";
    out.close();
    ProgramRun const run = runProgram("--frames " + std::to_string(1000 + kMenuFrames) + " --clock-step 33 --input '" +
                                          script.string() + "'",
                                      "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                          "' ZK_NAND_ROOT='" + flash.path().string() +
                                          "' ZK_TRACE_MESSAGES=SetInputMode,TakePhoto,PhotoTaken,PhotoFailed,Pause,"
                                          "UnPause,HideExhibitPlay,PhotoFreezeEnded");
    std::filesystem::remove(script);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> traced;
    std::ranges::copy_if(run.lines, std::back_inserter(traced),
                         [](std::string const& line) { return line.starts_with("Message "); });
    auto const camera = std::ranges::find(traced, "Message SetInputMode {InputMode 26, PlayerID 0}");
    ASSERT_NE(camera, traced.end()) << "the camera's mode";
    EXPECT_EQ(std::vector<std::string>(camera + 1, traced.end()), (std::vector<std::string>{
                                                                      "Message TakePhoto {0}",
                                                                      "Message PhotoTaken",
                                                                      "Message Pause",
                                                                      "Message HideExhibitPlay",
                                                                      "Message TakePhoto {0}",
                                                                      "Message UnPause",
                                                                      "Message PhotoFreezeEnded",
                                                                      // The HOME menu.
                                                                      "Message Pause",
                                                                  }));
    EXPECT_EQ(countLines(run, "Message PhotoTaken"), 1);
    EXPECT_TRUE(hasLineWith(run, "Save game: slot 0 saved: "));

    std::string const photos = readFile(files / "ZooPhot0");
    ASSERT_EQ(photos.size(), 0xE0000u);
    std::string const jpegStart = "\xFF\xD8\xFF";
    std::vector<std::size_t> pictures;
    for (std::size_t at = photos.find(jpegStart); at != std::string::npos; at = photos.find(jpegStart, at + 1))
        pictures.push_back(at);
    ASSERT_EQ(pictures.size(), 1u) << "one JPEG";
    std::size_t const frame = photos.find("\xFF\xC0", pictures.front());
    ASSERT_NE(frame, std::string::npos);
    auto const u16at = [&](std::size_t at)
    { return (int(std::uint8_t(photos[at])) << 8) | int(std::uint8_t(photos[at + 1])); };
    EXPECT_EQ(u16at(frame + 5), 240) << "height";
    EXPECT_EQ(u16at(frame + 7), 320) << "width";
}

// The hand points at the exhibit's animal once the opening flight has landed, clicks it with A and
// leaves: the animal's own responses to the interactions play their sounds, each once, in order.
// The script's pixels are the 640 x 480 picture's; the render target is 608 x 456.
TEST(ProgramEntryTest, AScriptedClickOnTheAnimalReachesItsInteractionResponses)
{
    std::filesystem::path const file =
        std::filesystem::temp_directory_path() / ("zoo-pointer-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << 300 + kMenuFrames << " 0 point 279 202\n" << 310 + kMenuFrames << " 0 press A\n"
                        << 315 + kMenuFrames << " 0 release A\n" << 350 + kMenuFrames << " 0 point off\n";
    ProgramRun const run = runProgram("--frames " + std::to_string(400 + kMenuFrames) + " --clock-step 33 --input '" +
                                          file.string() + "'",
                                      "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                          "' ZK_TRACE_MESSAGES=PlayUISound");
    std::filesystem::remove(file);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> sounds;
    std::ranges::copy_if(run.lines, std::back_inserter(sounds),
                         [](std::string const& line) { return line.starts_with("Message PlayUISound "); });
    EXPECT_EQ(sounds, (std::vector<std::string>{
                          "Message PlayUISound {Play_Music_Menu}",
                          "Message PlayUISound {Play_Music_Exhibit}",
                          "Message PlayUISound {Sample_Activate}",
                          "Message PlayUISound {Sample_Press}",
                          "Message PlayUISound {Sample_Release}",
                          "Message PlayUISound {Play_Animal_Poke}",
                          "Message PlayUISound {Sample_Deactivate}",
                      }));
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
}

TEST(ProgramEntryTest, AMalformedInputScriptStopsStartUpNamingItsLine)
{
    ProgramRun const run = playScript("0 0 point 320 240\n5 0 press Q\n", 10);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(hasLineWith(run, "line 2: unknown button \"Q\"")) << run.lines.size();
    EXPECT_FALSE(hasLineWith(run, "Start-up: "));
}

namespace
{
// A copy of the baked disc in a scratch folder, for a test to break.
class ScratchDiscCopy
{
public:
    ScratchDiscCopy()
        : mRoot(std::filesystem::temp_directory_path() / ("zoo-broken-disc-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::copy(ZK_SAMPLE_DISC, mRoot, std::filesystem::copy_options::recursive);
    }
    ~ScratchDiscCopy() { std::filesystem::remove_all(mRoot); }
    ScratchDiscCopy(ScratchDiscCopy const&) = delete;
    ScratchDiscCopy& operator=(ScratchDiscCopy const&) = delete;

    std::filesystem::path package(char const* name) const { return mRoot / "data/Wii/00_Retail" / name; }
    std::filesystem::path const& root() const { return mRoot; }
    ProgramRun run(int frames = 5) const
    {
        return runProgram("--frames " + std::to_string(frames), "ZK_DISC_ROOT='" + mRoot.string() + "'");
    }

private:
    std::filesystem::path mRoot;
};

TEST(ProgramEntryTest, ADiscFolderThatCannotBeReadIsAFatalError)
{
    std::filesystem::path const missing = std::filesystem::temp_directory_path() / "zoo-no-such-disc";
    ProgramRun const run = runProgram("--frames 5", "ZK_DISC_ROOT='" + missing.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines, std::vector<std::string>{"FATAL: The disc folder \"" + missing.string() +
                                                  "\" does not exist or cannot be read."});
}

// The checkout's authored disc/ (it holds the bake manifest) cannot start the game: one line says
// which disc can; the baked disc says nothing of it.
TEST(ProgramEntryTest, AnAuthoredDiscFolderNamesTheBakedDisc)
{
    std::string const line = "the baked disc is build/<preset>/disc, which scripts/run sets as ZK_DISC_ROOT.";
    StandInFolder const authored;
    authored.write("bake.manifest", "# How the sample disc is baked.\n");
    ProgramRun const run = runProgram("--frames 5", "ZK_DISC_ROOT='" + authored.path().string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(hasLineWith(run, line));
    EXPECT_FALSE(hasLineWith(runProgram("--frames 5", "ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) + "'"), line));
}

TEST(ProgramEntryTest, ADamagedOrMissingStartUpPackageEndsStartUpNamingIt)
{
    struct Case
    {
        char const* package;
        bool damaged;
    };
    for (Case const& c : {Case{"Loading3.pkg", true}, Case{"Loading4.pkg", false}})
    {
        ScratchDiscCopy const disc;
        if (c.damaged)
            std::ofstream(disc.package(c.package), std::ios::binary) << "not a package";
        else
            std::filesystem::remove(disc.package(c.package));
        ProgramRun const run = disc.run();
        EXPECT_EQ(run.exitCode, 1) << c.package;
        EXPECT_TRUE(hasLineWith(run, std::string("Package could not be read: ") + "data/Wii/" +
                                         (c.damaged ? "00_Retail/" : "") + c.package))
            << c.package;
        EXPECT_TRUE(hasLineWith(run, "FATAL: Start-up ended")) << c.package;
        EXPECT_EQ(std::ranges::count(run.calls, "OSReturnToMenu"), 0) << c.package;
    }
}

// A tool's data file or the remotes' configuration missing costs their settings, with one report
// each, and attack play without its operator and strength is off, with one report a key; the game
// starts as ever.
TEST(ProgramEntryTest, MissingInputDataIsReportedOnceAndTheDefaultsStand)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/Input/00_Retail/Hose.xml");
    std::ofstream(disc.root() / "data/00_Retail/Input/00_Retail/AttackAnimalHandler.xml")
        << "<Property type=\"propertymap\"><Property name=\"Timeout\" type=\"float\" val=\"0.5\" /></Property>\n";
    std::filesystem::remove(disc.root() / "data/00_Retail/Config/UI/00_Retail/InputConfig.xml");
    ProgramRun const run = disc.run();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(countLines(run, "Input data file Input/Hose.xml is missing: its handlers take their defaults."), 1);
    for (char const* key : {"Operator", "MinSwipeStrength"})
        EXPECT_EQ(countLines(run, std::string("Input data file Input/AttackAnimalHandler.xml lacks \"") + key +
                                      "\": its handler is off."),
                  1)
            << key;
    EXPECT_EQ(countLines(run, "Input configuration Config/UI/InputConfig.xml is missing: the remotes keep the "
                              "default sensitivity."),
              1);
    EXPECT_TRUE(hasLineWith(run, "Input handlers: data maps loaded: 23 of 24"));
    EXPECT_TRUE(hasLineWith(run, "Start-up: "));
}

TEST(ProgramEntryTest, AMalformedKeysEntryIsReportedAndTheOtherKeysLoad)
{
    ScratchDiscCopy const disc;
    std::filesystem::path const keysFile = disc.root() / "data/Properties/PropertyKeys.xml";
    std::string keys = readFile(keysFile);
    std::string const typed = "<Property name=\"Value\" type=\"ePropertyType\" val=\"int\" />";
    std::size_t const at = keys.find(typed);
    ASSERT_NE(at, std::string::npos);
    keys.replace(at, typed.size(), "<Property name=\"Value\" type=\"int\" val=\"3\" />");
    std::ofstream(keysFile, std::ios::binary) << keys;
    std::filesystem::path const list = disc.root() / "keys.list";
    std::ofstream(list) << "Properties/PropertyKeys.xml zlib PMap\n";
    std::string const pack = std::string("'") + ZK_PKGTOOL + "' '" +
                             disc.package("PropertyKeys.pkg").string() + "' '" +
                             (disc.root() / "data").string() + "' '" + list.string() + "'";
    ASSERT_EQ(std::system(pack.c_str()), 0);

    std::filesystem::path const log = disc.root() / "zoo.log";
    ProgramRun const run =
        runProgram("--frames 5", "ZK_DISC_ROOT='" + disc.root().string() + "' ZK_LOG='" + log.string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(hasLineWith(run, "Property keys: entry 0 is not a pair"));
    std::string const summary = summaryOf(run);
    EXPECT_EQ(summaryCount(summary, "keys declared from data"), countKeyEntries(keys) - 1);
    EXPECT_EQ(summaryCount(summary, "reports written"), 1);
    // The log file holds the same reports.
    std::string const logged = readFile(log);
    EXPECT_NE(logged.find("Property keys: entry 0 is not a pair"), std::string::npos);
    EXPECT_NE(logged.find(summary), std::string::npos);
}

// Pixels of the box [x0, x1) x [y0, y1) of a screenshot.
struct Box
{
    std::uint32_t x0, y0, x1, y1;
};

// The animal standing at its spot, and the water, in the exhibit's picture.
constexpr Box kAnimalBox{255, 180, 300, 228};
constexpr Box kWaterBox{385, 148, 540, 187};
// The animal, head and ears included, with its shadow on the grass to its left.
constexpr Box kAnimalAndShadowBox{185, 150, 320, 255};
// The penguin on its way to the pond, and the monkey with its shadow on the lawn before the tree.
constexpr Box kPenguinBox{320, 140, 385, 200};
constexpr Box kMonkeyBox{360, 200, 485, 260};
// The toy ball where it rests on the lawn, with its shadow.
constexpr Box kToyBallBox{105, 268, 150, 312};
// The tree, its leaves falling about it from the crown to the lawn.
constexpr Box kTreeBox{490, 140, 600, 255};
// The frame by which the exhibit stands as it stood 120 frames into a run without the intro before
// the main menu came, the strap screen gone.
constexpr int kExhibitShown = 120 + kMenuFramesWithoutIntro;
// With the intro movie on the disc, a frame during the stage view's opening flight and one after
// it has landed.
constexpr int kFlightSeen = 170 + kMenuFrames;
constexpr int kFlightLanded = 240 + kMenuFrames;

bool inside(Box const& box, std::uint32_t x, std::uint32_t y)
{
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

// The animal's coat and markings are the only pixels of its box that are not green: grass and the
// shadow on it are.
std::uint32_t animalPixels(GoldenPicture const& picture)
{
    std::uint32_t count = 0;
    for (std::uint32_t y = kAnimalBox.y0; y < kAnimalBox.y1; ++y)
        for (std::uint32_t x = kAnimalBox.x0; x < kAnimalBox.x1; ++x)
        {
            std::uint8_t const* rgb = &picture.rgb[3 * (y * picture.width + x)];
            count += rgb[0] >= rgb[1] ? 1 : 0;
        }
    return count;
}

// Near-white pixels: the strap screen's text on its dark panel.
std::uint32_t whitePixels(GoldenPicture const& picture)
{
    std::uint32_t count = 0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
    {
        count += picture.rgb[i] >= 200 && picture.rgb[i + 1] >= 200 && picture.rgb[i + 2] >= 200 ? 1 : 0;
    }
    return count;
}

// Pixels inside and outside the box that differ by more than the golden tolerance in some channel.
std::pair<std::uint32_t, std::uint32_t> differing(GoldenPicture const& a, GoldenPicture const& b,
                                                  Box const& box)
{
    std::pair<std::uint32_t, std::uint32_t> counts{0, 0};
    for (std::uint32_t y = 0; y < a.height; ++y)
        for (std::uint32_t x = 0; x < a.width; ++x)
        {
            std::size_t const at = 3 * (std::size_t(y) * a.width + x);
            bool differs = false;
            for (int ch = 0; ch < 3; ++ch)
                differs = differs || std::abs(a.rgb[at + ch] - b.rgb[at + ch]) > kGoldenTolerance;
            (inside(box, x, y) ? counts.first : counts.second) += differs ? 1 : 0;
        }
    return counts;
}

// Pixels that differ by more than the golden tolerance where things move: the three animals and the
// leaves falling about the tree.
std::uint32_t differingWhereThingsMove(GoldenPicture const& a, GoldenPicture const& b)
{
    return differing(a, b, kAnimalAndShadowBox).first + differing(a, b, kPenguinBox).first +
           differing(a, b, kMonkeyBox).first + differing(a, b, kTreeBox).first;
}

// The exhibit after frames turns of the loop on a clock that moves exactly one frame cap a turn;
// drawn by as many drawing workers as workers says, or as many as the machine gives when empty.
GoldenPicture exhibitAfter(ScratchDiscCopy const& disc, int frames, ProgramRun* kept = nullptr,
                           std::string const& workers = "", std::string const& environment = "")
{
    std::filesystem::path const shot =
        disc.root() / ("exhibit-" + std::to_string(frames) + "-" + workers + ".png");
    std::filesystem::path const report = disc.root() / "memory.csv";
    ProgramRun const run = runProgram("--frames " + std::to_string(frames) +
                                          " --clock-step 33 --screenshot '" + shot.string() + "'",
                                      environment + (workers.empty() ? "" : "ZK_GX_THREADS=" + workers + " ") +
                                          "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + disc.root().string() +
                                          "' ZK_MEMORY_REPORT='" + report.string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    if (kept != nullptr)
        *kept = run;
    GoldenPicture picture;
    EXPECT_TRUE(readPng(shot.string(), picture));
    for (HeapUse const& heap : readMemoryReport(report))
    {
        EXPECT_NE(heap.arena, "host");
        EXPECT_LE(heap.peak, heap.capacity);
    }
    return picture;
}

TEST(ProgramEntryTest, ShowsTheSampleExhibitOnceTheIntroIsOver)
{
    // Without its intro movie the opening story starts at once, so the exhibit shows within 60
    // frames; the movie player says once that the movie is missing (information, not a report).
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun run;
    GoldenPicture const picture =
        exhibitAfter(disc, kExhibitShown, &run, "",
                     "ZK_TRACE_MESSAGES=LoadSetting,SettingIsChanging,StopGameSimulation,SettingDeactivated,"
                     "SettingFullyUnloaded,ExhibitPlayReset,SettingActivated,StartStory,SettingFullyLoaded,"
                     "TriggerHit,PlaySoundFromEntity,EnableAttentionTargetTracking ");

    // The opening story asks for the exhibit once; the setting manager steps through every state of
    // a first load, and the change's messages are heard each once, in order (the exhibit's setting
    // is an exhibit's, so its play is reset).
    constexpr char kAskedLine[] =
        "Message LoadSetting {InstanceName SampleExhibit, Setting, StoryID SampleExhibitReady}";
    EXPECT_EQ(countLines(run, kAskedLine), 1);
    auto const asked = std::ranges::find(run.lines, kAskedLine);
    std::vector<std::string> change;
    std::copy_if(asked, run.lines.end(), std::back_inserter(change),
                 [](std::string const& line) {
                     return line.starts_with("Message ") && !line.starts_with("Message LoadSetting") &&
                            !line.starts_with("Message TriggerHit") &&
                            !line.starts_with("Message PlaySoundFromEntity") &&
                            !line.starts_with("Message EnableAttentionTargetTracking");
                 });
    EXPECT_EQ(change, (std::vector<std::string>{"Message SettingIsChanging", "Message StopGameSimulation",
                                                "Message SettingDeactivated", "Message SettingFullyUnloaded",
                                                "Message ExhibitPlayReset {true}", "Message SettingActivated",
                                                "Message StartStory {StoryID SampleExhibitReady}",
                                                "Message SettingFullyLoaded"}));
    // The reset places the tapir (no personality's needs: a drink point, else a graze point) where
    // the graze point stands, its first spot.
    EXPECT_EQ(countLines(run, "Exhibit play reset: 1 animal placed [Animal at GrazeSpawnPoint]"), 1);
    // The exhibit's entities by name and count: the setting stands.
    EXPECT_TRUE(hasLineWith(run, kExhibitLine));
    EXPECT_EQ(countLines(run, kExhibitEntitiesLine), 1);
    // The stage view flew in under the strap screen and lets the tools be used once.
    EXPECT_EQ(countLines(run, kOpeningFlightLine), 1);
    EXPECT_FALSE(hasLineWith(run, "the default collision layers")) << "the disc's collision layers load";
    // The physics world simulates the exhibit's bodies: the toy ball falls through the ground's
    // trigger, the scene's second ball into the pond's. The navigation graph is built once the load
    // completes.
    EXPECT_EQ(countLines(run, kExhibitBodiesLine), 1);
    EXPECT_EQ(std::ranges::count_if(run.lines, [](std::string const& line)
                                    { return line.starts_with("Message TriggerHit {"); }),
              2);
    EXPECT_EQ(countLines(run, kExhibitNavigationLine), 1);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    EXPECT_TRUE(hasLineWith(run, "Intro_640.bik"));
    // The animal plays the tapir's graph: by now it has idled its loop and jumped for joy, the jump
    // telling the AI to look about and its landing a footstep.
    EXPECT_EQ(countLines(run, "Message EnableAttentionTargetTracking {true}"), 1);
    EXPECT_EQ(countLines(run, "Message PlaySoundFromEntity"), 1);

    // The exhibit from the stage view's home, lit by the default rig's key, fill and rim lights:
    // sky, ground, fence, rocks, water and the animal at its spot. Every frame follows the stepped clock, so only the
    // compilers' floating point may move a few pixels.
    ASSERT_EQ(picture.width, 640u);
    ASSERT_EQ(picture.height, 456u);
    EXPECT_TRUE(matchesGolden("sample_exhibit", picture, kGoldenTolerance, kGoldenDiffering));
    // Where the animal stands it shows, not only grass: a missing animal fails here on its own.
    EXPECT_GE(animalPixels(picture), 200u);

    // 66 frames on, the water's flip-book shows the same frame again (it turns every 11 frames of
    // 33 ms, through three frames) and its ripples have scrolled; each of the three animals has
    // moved on in its graph and the tree's leaves have fallen further; nothing else moves.
    GoldenPicture const later = exhibitAfter(disc, kExhibitShown + 66);
    ASSERT_EQ(later.rgb.size(), picture.rgb.size());
    auto const [water, outsideWater] = differing(picture, later, kWaterBox);
    std::uint32_t const animal = differing(picture, later, kAnimalAndShadowBox).first;
    std::uint32_t const penguin = differing(picture, later, kPenguinBox).first;
    std::uint32_t const monkey = differing(picture, later, kMonkeyBox).first;
    EXPECT_GE(water, 500u) << "the water scrolls";
    EXPECT_GE(animal, 20u) << "the animal moves";
    EXPECT_GE(penguin, 20u) << "the penguin moves";
    EXPECT_GE(monkey, 20u) << "the monkey moves";
    EXPECT_LE(outsideWater, differingWhereThingsMove(picture, later) + kGoldenDiffering);
    EXPECT_EQ(differing(picture, later, kToyBallBox).first, 0u) << "the toy ball has come to rest";
}

// A tapir whose personality's needs are rest starts its visit at the sleep spawn point, by its
// hollow, where the first picture finds it.
TEST(ProgramEntryTest, ASleepyTapirStartsItsVisitByItsHollow)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    std::filesystem::path const instances =
        disc.root() / "data/00_Retail/Config/Game/00_Retail/GameStartingInstancesConfig.xml";
    std::string text = readFile(instances);
    std::string const family = R"(<Property name="AnimalFamily" type="stringtoken" val="StrongHoofed" />)";
    std::size_t const at = text.find(family);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + family.size(), R"(<Property name="PersonalityNeeds" type="UnsignedInt" val="2" />)");
    std::ofstream(instances) << text;

    ProgramRun run;
    GoldenPicture const picture = exhibitAfter(disc, kExhibitShown, &run);
    EXPECT_EQ(countLines(run, "Exhibit play reset: 1 animal placed [Animal at SleepSpawnPoint]"), 1);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    EXPECT_TRUE(matchesGolden("animal_at_sleep_spawn_point", picture, kGoldenTolerance, kGoldenDiffering));
}

// The text of the disc source's token constant: "<name>" type="UnsignedInt" val="N".
std::string tokenConstant(std::string const& name)
{
    std::string const text =
        readFile(std::filesystem::path(ZK_DISC_SOURCE) / "data/00_Retail/Economy/00_Retail/TokenConstants.xml");
    std::string const mark = "name=\"" + name + "\" type=\"UnsignedInt\" val=\"";
    std::size_t const at = text.find(mark);
    return at == std::string::npos ? "<none>" : text.substr(at + mark.size(), text.find('"', at + mark.size()) - at - mark.size());
}

TEST(ProgramEntryTest, TheExhibitEarnsItsFirstRankAsTheStoryRuns)
{
    // Without the intro, 300 frames of the stepped clock hold the opening story's first three
    // hearts, the heart challenge (whose hearts the economy drops) and, once it is over, a heart and
    // the award of 20.
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun run;
    exhibitAfter(disc, 300 + kMenuFramesWithoutIntro, &run, "",
                 "ZK_TRACE_MESSAGES=EarnedHearts,StartChallengeTask,EndChallengeTask,UnlockEvent,EarnedTokens,"
                 "EarnedExhibitRank,AchievementCompleted,EarnedStars ");
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    auto const start = std::ranges::find(run.lines, "Message StartChallengeTask {StateID SampleHeartChallenge}");
    auto const end = std::ranges::find(run.lines, "Message EndChallengeTask");
    ASSERT_LT(start, end);
    std::string const heart = "Message EarnedHearts {IntValue 1}";
    EXPECT_EQ(std::count(run.lines.begin(), start, heart), 3);
    // The third heart completes the first-hearts achievement, which opens its unlockable and earns
    // its star and tokens before the story starts the challenge.
    std::vector<std::string> const beforeStart(std::ranges::find(run.lines, "Message AchievementCompleted {TaskID SampleFirstHearts}"), start);
    EXPECT_EQ(beforeStart, (std::vector<std::string>{"Message AchievementCompleted {TaskID SampleFirstHearts}",
                                                     "Message UnlockEvent {UnlockableID SampleBench}",
                                                     "Message EarnedStars {1}",
                                                     "Message EarnedTokens {" + tokenConstant("SampleTaskTokens") + "}"}));
    EXPECT_EQ(countLines(run, "Message AchievementCompleted {TaskID SampleFirstHearts}"), 1);
    EXPECT_EQ(std::count(start, end, heart), 4);
    auto const rank = std::ranges::find(end, run.lines.end(), "Message EarnedExhibitRank {RankIndex 1}");
    std::vector<std::string> after;
    std::copy_if(end + 1, rank, std::back_inserter(after),
                 [](std::string const& line) { return line.starts_with("Message "); });
    EXPECT_EQ(after,
              (std::vector<std::string>{heart, "Message EarnedHearts {IntValue 20}"}))
        << "a heart, then the award of 20";

    // The exhibit's first rank asks 3 stars of 5 hearts: the 24 hearts counted make 3 stars and
    // rank 1, whose 20 hearts a star leave 9 towards the next. The award is the disc's heart delta,
    // so it earns the disc's tokens, on top of the achievement's.
    EXPECT_EQ(countLines(run, "Message EarnedExhibitRank {RankIndex 1}"), 1);
    EXPECT_EQ(countLines(run, "Exhibit rank earned: SampleExhibit, rank index 1, stars 3 (0 towards the next "
                              "rank), hearts 9 towards the next star, tokens " +
                                  std::to_string(std::stoi(tokenConstant("TokensAwardedOnHeartDelta")) +
                                                 std::stoi(tokenConstant("SampleTaskTokens")))),
              1);
    EXPECT_EQ(tokenConstant("HeartDeltaForTokenAward"), "20");
    EXPECT_EQ(countLines(run, "Message EarnedTokens {" + tokenConstant("TokensAwardedOnHeartDelta") + "}"), 1);
    // The first-hearts achievement opens the bench the unlock data lists.
    EXPECT_EQ(countLines(run, "Message UnlockEvent {UnlockableID SampleBench}"), 1);
}

// The third heart of the opening story completes the first-hearts achievement once: its star and
// tokens are earned and its banner, open since the main menu, shows its title over the exhibit.
TEST(ProgramEntryTest, TheFirstHeartsAchievementIsAnnouncedWithItsBanner)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    // The banners' layout is not opened by the sample disc's stories yet: this disc's main menu opens
    // it first.
    std::filesystem::path const menu = disc.root() / "data/00_Retail/Config/Story/00_Retail/SampleMainMenu.xml";
    std::string story = readFile(menu);
    std::string const events = R"(<Property name="OnEnterEvents" type="propertyvector">)";
    story.insert(story.find(events) + events.size(),
                 R"(<Property name="" type="propertymap"><Property name="MessageDescription" type="propertymap">)"
                 R"(<Property name="type" type="stringtoken" val="OpenGUI" /><Property name="val" type="propertymap">)"
                 R"(<Property name="GUIName" type="stringtoken" val="AchievementPopups" /></Property></Property>)"
                 R"(</Property>)");
    std::ofstream(menu) << story;
    ProgramRun run;
    GoldenPicture const banner = exhibitAfter(disc, kExhibitShown + 35, &run, "",
                                              "ZK_TRACE_MESSAGES=AchievementCompleted,EarnedStars,EarnedTokens,OpenGUI ");
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    auto const completed = std::ranges::find(run.lines, "Message AchievementCompleted {TaskID SampleFirstHearts}");
    ASSERT_NE(completed, run.lines.end());
    EXPECT_EQ(std::vector<std::string>(completed + 1, std::min(completed + 3, run.lines.end())),
              (std::vector<std::string>{"Message EarnedStars {1}",
                                        "Message EarnedTokens {" + tokenConstant("SampleTaskTokens") + "}"}));
    EXPECT_EQ(countLines(run, "Message AchievementCompleted {TaskID SampleFirstHearts}"), 1);
    EXPECT_EQ(countLines(run, "Message OpenGUI {GUIName AchievementPopups}"), 1);
    // The banner's panel, its title "First hearts" from the English table and its one star.
    EXPECT_TRUE(matchesGolden("achievement_banner", banner, kGoldenTolerance, kGoldenDiffering));
}

TEST(ProgramEntryTest, TheStrapScreenCoversTheViewWithItsTextUntilItCloses)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun run;
    GoldenPicture const strap = exhibitAfter(disc, 40, &run);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    // The movie's black background hides the exhibit's grass; its text is drawn from the baked font.
    std::uint32_t grass = 0;
    for (std::size_t i = 0; i + 2 < strap.rgb.size(); i += 3)
    {
        grass += strap.rgb[i + 1] > strap.rgb[i] + 40 ? 1 : 0;
    }
    EXPECT_EQ(grass, 0u);
    EXPECT_GE(whitePixels(strap), 500u);
    // The panel with its centred, wrapped warning, fully faded in.
    EXPECT_TRUE(matchesGolden("strap_screen", strap, kGoldenTolerance, kGoldenDiffering));
}

TEST(ProgramEntryTest, TheExhibitIsTheSameWithAndWithoutDrawingWorkers)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun threaded;
    ProgramRun serial;
    GoldenPicture const withWorkers = exhibitAfter(disc, kExhibitShown, &threaded, "3");
    GoldenPicture const withoutWorkers = exhibitAfter(disc, kExhibitShown, &serial, "0");
    EXPECT_EQ(threaded.exitCode, 0);
    EXPECT_EQ(serial.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(threaded), "drawing workers"), 3);
    EXPECT_EQ(summaryCount(summaryOf(serial), "drawing workers"), 0);
    EXPECT_TRUE(hasLineWith(threaded, " frames shown; game thread "));
    EXPECT_TRUE(hasLineWith(threaded, "3 drawing workers"));
    EXPECT_EQ(withWorkers.width, 640u);
    EXPECT_TRUE(withWorkers.rgb == withoutWorkers.rgb) << "the pictures differ";
    EXPECT_TRUE(matchesGolden("sample_exhibit", withWorkers, kGoldenTolerance, kGoldenDiffering));
}

// With its intro the exhibit shows only once the intro is over, and the stage view's opening flight
// is seen: from the higher scene camera down to the stage view's home, where the golden picture
// stands. Nothing zooms without input.
TEST(ProgramEntryTest, TheExhibitOpensWithAFlightDownToTheStageView)
{
    ScratchDiscCopy const disc;
    ProgramRun run;
    std::string const traced = "ZK_TRACE_MESSAGES=CameraZoomedIn,CameraZoomedOut ";
    GoldenPicture const flying = exhibitAfter(disc, kFlightSeen, &run, "", traced);
    EXPECT_EQ(countLines(run, kExhibitEntitiesLine), 1);
    EXPECT_EQ(countLines(run, kOpeningFlightLine), 0) << "still flying";
    GoldenPicture const landed = exhibitAfter(disc, kFlightLanded, &run, "", traced);
    EXPECT_EQ(countLines(run, kOpeningFlightLine), 1) << "the tools are let in once";
    EXPECT_FALSE(hasLineWith(run, "Message CameraZoomed"));
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    ASSERT_EQ(flying.rgb.size(), landed.rgb.size());
    auto const [water, elsewhere] = differing(flying, landed, kWaterBox);
    EXPECT_GE(elsewhere, 100000u) << "seen from higher up during the flight";
    // Home: the golden picture but for the water, whose flip-book and ripples follow the clock, the
    // animals, which their graphs move, and the tree's falling leaves.
    GoldenPicture home;
    ASSERT_TRUE(readPng(std::string(ZK_GOLDEN_DIR) + "/sample_exhibit.png", home));
    ASSERT_EQ(home.rgb.size(), landed.rgb.size());
    EXPECT_LE(differing(home, landed, kWaterBox).second, differingWhereThingsMove(home, landed) + kGoldenDiffering);
}

namespace
{
// The exhibit after a script of the first remote plays, on the baked disc with its intro.
GoldenPicture exhibitAfterScript(ScratchDiscCopy const& disc, std::string const& script, int frames,
                                 ProgramRun& run)
{
    std::filesystem::path const file = disc.root() / "script.txt";
    std::filesystem::path const shot = disc.root() / ("script-" + std::to_string(frames) + ".png");
    std::ofstream(file) << script;
    run = runProgram("--frames " + std::to_string(frames) + " --input '" + file.string() + "' --screenshot '" +
                         shot.string() + "'",
                     "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + disc.root().string() +
                         "' ZK_TRACE_MESSAGES=CameraZoomedIn,CameraZoomedOut");
    EXPECT_EQ(run.exitCode, 0);
    GoldenPicture picture;
    EXPECT_TRUE(readPng(shot.string(), picture));
    return picture;
}
} // namespace

// The pointer held at the left edge turns the stage view about its pivot until the view's edge
// meets the side margin, where it stops; the zoom button zooms in at the pointer.
TEST(ProgramEntryTest, AnInputScriptTurnsAndZoomsTheStageView)
{
    ScratchDiscCopy const disc;
    ProgramRun run;
    std::string const hold = std::to_string(kFlightLanded) + " 0 point 0 240\n";
    GoldenPicture const turned = exhibitAfterScript(disc, hold, kFlightLanded + 60, run);
    EXPECT_FALSE(hasLineWith(run, "Message CameraZoomed"));
    GoldenPicture const held = exhibitAfterScript(disc, hold, kFlightLanded + 150, run);
    GoldenPicture home;
    ASSERT_TRUE(readPng(std::string(ZK_GOLDEN_DIR) + "/sample_exhibit.png", home));
    ASSERT_EQ(turned.rgb.size(), home.rgb.size());
    EXPECT_GE(differing(home, turned, kWaterBox).second, 20000u) << "two seconds turn the view";
    // Three seconds more change only the water's ripples, which have moved out of their box, and the
    // three animals, the tapir strolling in its blotched coat.
    EXPECT_LE(differing(turned, held, kWaterBox).second, 9000u) << "the turn stopped at the side margin";

    std::string const zoom = std::to_string(kFlightLanded) + " 0 point 320 240\n" +
                             std::to_string(kFlightLanded + 5) + " 0 press B\n" +
                             std::to_string(kFlightLanded + 8) + " 0 release B\n";
    GoldenPicture const zoomed = exhibitAfterScript(disc, zoom, kFlightLanded + 30, run);
    EXPECT_EQ(countLines(run, "Message CameraZoomedIn"), 1);
    EXPECT_EQ(countLines(run, "Message CameraZoomedOut"), 0);
    EXPECT_GE(differing(home, zoomed, kWaterBox).second, 100000u) << "the view zoomed in";
}

// The lines of the run that start with prefix, in order.
std::vector<std::string> linesStartingWith(ProgramRun const& run, std::string const& prefix)
{
    std::vector<std::string> found;
    std::ranges::copy_if(run.lines, std::back_inserter(found),
                         [&](std::string const& line) { return line.starts_with(prefix); });
    return found;
}

TEST(ProgramEntryTest, TheSampleAnimalsAIFollowsItsGraphsStates)
{
    // Headless, without the intro, on the stand-in clock that moves one frame a turn.
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun const run = runProgram("--frames " + std::to_string(300 + kMenuFramesWithoutIntro) + " --clock-step 33",
                                      "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + disc.root().string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    // The exhibit's animal gets its AI controller, perception first among the rows built so far,
    // head-look and movement last, then its needs, its thought bubbles and its watch on the ground ahead.
    EXPECT_EQ(linesStartingWith(run, "AI Animal: controller "),
              std::vector<std::string>{"AI Animal: controller [perception, behaviour state machine, emotion, trust, energy, "
                                       "variable table, performance, attention-event reactions, head-look, movement] and needs, thought bubbles, environment"});
    // The AI, effect and world-object kinds are registered: no start-up line names them as waiting.
    for (char const* kind : {" AIController", " SimpleAIController", " CollisionTrigger", " FootstepParticleSpawner",
                             " VelocityEffectController", " Sponge", " InWaterEffects", " DelayedEffectController",
                             " SwitchableParticle", " WaterWakeEffectController", " SmartBallController",
                             " TreasureController", " SceneNodeSpawner", " GoalController", " RandomObjectSpawner",
                             " HeightSpecificMouseoverController", " HarpController"})
    {
        EXPECT_FALSE(std::ranges::any_of(run.lines,
                                         [&](std::string const& line) {
                                             return line.starts_with("Controllers without a factory") &&
                                                    line.find(kind) != std::string::npos;
                                         }))
            << kind;
    }
    // Entered and exited states (the energy's level lines aside).
    std::vector<std::string> states = linesStartingWith(run, "AI Animal: e");
    std::erase_if(states, [](std::string const& line) { return line.starts_with("AI Animal: energy "); });
    // The animal has its graph now, so its states do not wait for one.
    EXPECT_FALSE(hasLineWith(run, "AI Animal: no behaviour graph yet"));
    // The animal's component marks the AI's mirror tree every frame from its graph, which idles (2 s),
    // jumps for joy (1 s) and grooms (1.5 s) in a loop: in ten seconds the AI follows it twice round
    // and into a third idle, each change one exit and then one entry.
    std::vector<std::string> const round{"AI Animal: exited Root_Idle",  "AI Animal: entered Root_Happy",
                                         "AI Animal: exited Root_Happy", "AI Animal: entered Root_Groom",
                                         "AI Animal: exited Root_Groom", "AI Animal: entered Root_Idle"};
    std::vector<std::string> expected{"AI Animal: entered Root_Idle"};
    for (int i = 0; i < 2; ++i)
    {
        expected.insert(expected.end(), round.begin(), round.end());
    }
    EXPECT_EQ(states, expected);
    EXPECT_EQ(countLines(run, "AI Animal: entered Root_Idle"), 3);
    EXPECT_EQ(countLines(run, "AI Animal: entered Root_Happy"), 2);
    EXPECT_EQ(countLines(run, "AI Animal: entered Root_Groom"), 2);
    // The states' entry lists ran: each entry names the animal's high-level behaviour.
    EXPECT_EQ(linesStartingWith(run, "AI Animal: high-level behaviour ").size(), 7u);
    std::map<std::string, std::string> const behaviourOf{{"AI Animal: entered Root_Idle", "eIdle"},
                                                         {"AI Animal: entered Root_Happy", "ePlay"},
                                                         {"AI Animal: entered Root_Groom", "eSolicit"}};
    std::vector<std::string> const behaviours = linesStartingWith(run, "AI Animal: high-level behaviour ");
    ASSERT_FALSE(behaviours.empty());
    auto const lastEntered =
        std::ranges::find_if(states.rbegin(), states.rend(),
                             [](std::string const& line) { return line.starts_with("AI Animal: entered "); });
    ASSERT_NE(lastEntered, states.rend());
    EXPECT_EQ(behaviours.back(), "AI Animal: high-level behaviour " + behaviourOf.at(*lastEntered));
    // The exhibit opens with a splash at the water's edge (drops and a ripple on the pond) and dust
    // at the animal's feet (puffs and a scuff), each played once by the story, and a second after
    // the toy ball is made its puff of grass: the census names them beside the bubbles and the
    // tree's leaves in its first line, when the drops and puffs have settled and the ripple and the
    // scuff still lie (one segment each), and they are gone by its second. The animal's splashing
    // in water is there throughout, drawing nothing while it stays on dry ground.
    std::vector<std::string> particles = linesStartingWith(run, "Particles: ");
    ASSERT_GE(particles.size(), 2u);
    EXPECT_TRUE(particles.front().starts_with(
        "Particles: 6 systems [bubbles, dust, grasspuff, leaves, wadesplash, watersplash], "))
        << particles.front();
    EXPECT_TRUE(particles.front().ends_with(" particles, 5 segments drawn")) << particles.front();
    particles.erase(particles.begin());
    // The pond's bubbles and the tree's leaves, their particle attachments, rise and fall throughout,
    // both in the stage view's sight. Each jump for joy sends hearts up from the animal's head
    // through the setting's particle triggerer; the census names them once a second while they rise,
    // and they are gone before the next jump. Each system is drawn as one segment.
    long hearts = 0;
    for (std::string const& line : particles)
    {
        bool const rising = line.starts_with("Particles: 4 systems [bubbles, hearts, leaves, wadesplash], ");
        hearts += rising ? 1 : 0;
        EXPECT_TRUE(rising || line.starts_with("Particles: 3 systems [bubbles, leaves, wadesplash], ")) << line;
        EXPECT_EQ(line.find(" 0 particles"), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(rising ? " particles, 3 segments drawn" : " particles, 2 segments drawn")) << line;
    }
    EXPECT_GE(hearts, 2);
    EXPECT_GE(particles.size() - static_cast<unsigned long>(hearts), 2u) << "bubbles and leaves alone between the jumps";

    // Happy, it performs at the scratching post's point it attends, paid as it leaves the state (one
    // heart at full play need, none at the play need it has); grooming, it wants to solicit, which
    // its reactions answer and track.
    std::vector<std::string> rounds = linesStartingWith(run, "AI Animal: ");
    std::erase_if(rounds, [](std::string const& line)
                  { return !line.starts_with("AI Animal: exited Root_Happy") && !line.starts_with("AI Animal: performed ") &&
                           !line.starts_with("AI Animal: entered Root_Groom") &&
                                  !line.starts_with("AI Animal: reaction Solicit"); });
    std::vector<std::string> const performedAndReacted{
        "AI Animal: exited Root_Happy", "AI Animal: performed Scratch (+0 hearts)", "AI Animal: entered Root_Groom",
        "AI Animal: reaction Solicit (tracked)"};
    std::vector<std::string> twice = performedAndReacted;
    twice.insert(twice.end(), performedAndReacted.begin(), performedAndReacted.end());
    EXPECT_EQ(rounds, twice);
    // It looks down at each change of ground it sees ahead, which its reactions track.
    EXPECT_EQ(countLines(run, "AI Animal: reaction LookDown (tracked)"),
              countLines(run, "AI Animal: terrain change ahead"));
}
TEST(ProgramEntryTest, TheSampleAnimalPerceivesItsExhibitAndAttendsToItsPlaces)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun const run = runProgram("--frames " + std::to_string(300 + kMenuFramesWithoutIntro) + " --clock-step 33",
                                      "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + disc.root().string() + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0) << "no error line";
    // Exactly the exhibit's perceivable objects, its own three location proxies (not the other
    // animals'), the other two animals and the two places of touches on the world, by name.
    EXPECT_EQ(linesStartingWith(run, "AI Animal: knows "),
              std::vector<std::string>{"AI Animal: knows 15 entities [FoodBowl, PondSpot, TreePerch, DrinkingSpot, "
                                       "DrinkingSpotPoint, SleepingHollow, ScratchingPost, ScratchingPostPoint, "
                                       "PointOfInterestProxy, LocomotionStartPointProxy, ActiveCameraProxy, Penguin, "
                                       "Monkey, TappedLocationProxy, BashedLocationProxy]"});
    // Its food, water and bed each take their slot once and keep it: no later line empties or
    // changes those slots.
    std::vector<std::string> const attends = linesStartingWith(run, "AI Animal: attends ");
    for (char const* slot : {"Food = FoodBowl", "DrinkPoint = DrinkingSpot", "SleepPoint = SleepingHollow",
                             "PerformancePoint = ScratchingPostPoint"})
    {
        std::string const line = std::string("AI Animal: attends ") + slot;
        EXPECT_EQ(std::ranges::count(attends, line), 1) << line;
        std::string const prefix = line.substr(0, line.find(" = "));
        EXPECT_EQ(std::ranges::count_if(attends,
                                        [&](std::string const& l) { return l.starts_with(prefix + " = "); }),
                  1)
            << prefix;
    }
    // Entering the exhibit raises EnterExhibitEvent once; the contacts of the animal's proxy with
    // the ground and the scenery, which it does not perceive, raise nothing.
    EXPECT_EQ(linesStartingWith(run, "AI Animal: attention event "),
              std::vector<std::string>{"AI Animal: attention event EnterExhibitEvent"});

    // Idle, it heads for its food over the exhibit's graph, once, and looks at the player, once.
    std::vector<std::string> const moves = linesStartingWith(run, "AI Animal: moving to ");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0].starts_with("AI Animal: moving to FoodBowl (route ")) << moves[0];
    EXPECT_TRUE(moves[0].ends_with(" shapes)")) << moves[0];
    EXPECT_NE(moves[0], "AI Animal: moving to FoodBowl (route 0 shapes)");
    EXPECT_EQ(linesStartingWith(run, "AI Animal: head-look at "),
              std::vector<std::string>{"AI Animal: head-look at ActiveCameraProxy"});
}
} // namespace

// Runs of the real program on one flash folder, on stepped clocks. The first makes the save files
// and plays the sample until its story asks for the exhibit again: leaving the exhibit saves the
// zoo, and the exhibit opens once more. The second loads that game at start-up, equal to what was
// saved, and saves again on its way out through the HOME menu; the third is killed inside the write
// of the zoo data file; the fourth loads the last save that completed, the second's. No file is made
// again after the first run.
TEST(ProgramEntryTest, AZooSavedAsTheStoryReloadsTheExhibitLoadsInTheNextRunsAndOutlivesASaveKilledMidWrite)
{
    StandInFolder flash;
    std::filesystem::path const files = gameFilesIn(flash);
    std::string const saved = "Save game: slot 0 saved: ";
    std::string const loaded = "Save game: slot 0 loaded: ";
    std::string const exhibitLoaded =
        "Setting loaded: Config/Exhibit/SampleExhibitSetting.pmp, instance \"SampleExhibit\", ";

    // Eighty seconds of the story at a tenth of a second a frame.
    ProgramRun const first = runOnFlash(flash.path(), "--frames 1120 --clock-step 100", "");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(first), "reports written"), 0) << "no error line";
    EXPECT_EQ(countLines(first, kSaveFilesLine), 1);
    EXPECT_EQ(lastLineAfter(first, loaded), "<none>") << "a new game";
    std::vector<std::size_t> loads;
    std::vector<std::size_t> saves;
    for (std::size_t index = 0; index < first.lines.size(); ++index)
    {
        if (first.lines[index].starts_with(exhibitLoaded))
            loads.push_back(index);
        if (first.lines[index].starts_with(saved))
            saves.push_back(index);
    }
    ASSERT_EQ(loads.size(), 2u) << "the exhibit, then the exhibit again";
    ASSERT_EQ(saves.size(), 1u) << "the light save before the first load writes nothing";
    EXPECT_GT(saves[0], loads[0]);
    EXPECT_LT(saves[0], loads[1]);
    std::string const firstSave = first.lines[saves[0]].substr(saved.size());
    // The sample exhibit at its second rank (its three animals' hearts earn it within the story), the
    // one star animal kept in the gallery, the empty viewing pen and the empty place behind the
    // tutorial hub, each instance with its entities by name, and the play time of the story so far.
    EXPECT_TRUE(firstSave.starts_with("zoo \"{id:UI_DEFAULTZOO}\", exhibits 2 [rank 0, ")) << firstSave;
    EXPECT_NE(firstSave.find(", rank 2, stars "), std::string::npos) << firstSave;
    EXPECT_NE(firstSave.find("instances 4 [SampleExhibit 3 (Objects/Exhibit/Animal.dsc, Objects/Exhibit/Penguin.dsc, "
                             "Objects/Exhibit/Monkey.dsc), Gallery_Repository 1 ("),
              std::string::npos)
        << firstSave;
    EXPECT_NE(firstSave.find("UI_Animal_Viewing_Pen 0 (), UI_Tutorial_Hub 0 ()]"), std::string::npos)
        << firstSave;
    std::size_t const played = firstSave.find("play time ");
    ASSERT_NE(played, std::string::npos) << firstSave;
    EXPECT_GE(std::stoi(firstSave.substr(played + 10)), 80) << firstSave;

    std::string const stepped = "--frames 1000 --clock-step 33";
    ProgramRun const second = saveAndQuitOnFlash(flash.path(), "", "", stepped);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(lastLineAfter(second, loaded), firstSave);
    EXPECT_FALSE(hasLineWith(second, "Save files created: "));
    // The build slots' items come back from the saved build records: the instance has been run, so
    // no slot takes its default again.
    constexpr char kPlacedItems[] = "Monkey, RoundBush, ToyBlock, TappedLocationProxy";
    EXPECT_EQ(std::ranges::count_if(first.lines, [&](std::string const& line)
                                    { return line.find(kPlacedItems) != std::string::npos; }),
              2)
        << "the defaults of the first load are recorded and placed again at the second";
    EXPECT_TRUE(hasLineWith(second, kPlacedItems));
    std::string const secondSave = lastLineAfter(second, saved);
    EXPECT_NE(secondSave, "<none>");

    // The zoo data file: its size, the magic, the file version 11 and the blocks in their order.
    std::ifstream in(files / "ZooInfo0", std::ios::binary);
    std::string const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 0xFC000u);
    EXPECT_EQ(bytes.substr(0, 18), std::string("10KZ\0\x04\0\0\0\x08\0\0\0\x02\0\0\0\x0B", 18));
    std::vector<int> blocks;
    auto const u32at = [&](std::size_t at) {
        return (std::size_t(std::uint8_t(bytes[at])) << 24) | (std::size_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::size_t(std::uint8_t(bytes[at + 2])) << 8) | std::size_t(std::uint8_t(bytes[at + 3]));
    };
    for (std::size_t at = 28; at + 10 <= 24 + u32at(20); at += 6 + u32at(at + 2))
        blocks.push_back((std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]));
    EXPECT_EQ(blocks, (std::vector<int>{7, 15, 2, 6, 5, 14, 16, 18}));
    for (auto const& [name, size] : {std::pair{"ZooIndex", 0x4000u}, std::pair{"Locale", 1024u},
                                     std::pair{"ZooThmb0", 0x140000u}, std::pair{"ZooPhot0", 0xE0000u},
                                     std::pair{"banner.bin", 43168u}})
        EXPECT_EQ(std::filesystem::file_size(files / name), size) << name;

    ProgramRun const killed = saveAndQuitOnFlash(flash.path(), "ZK_NAND_PAUSE_WRITE=ZooInfo0",
                                                 "NAND stand-in: write of ZooInfo0 paused", stepped);
    EXPECT_EQ(killed.exitCode, -1) << "killed";
    EXPECT_TRUE(std::filesystem::exists(flash.path() / "tmp" / "ZooInfo0")) << "the write it was killed in";
    EXPECT_EQ(std::filesystem::file_size(files / "ZooInfo0"), 0xFC000u);

    ProgramRun const fourth = saveAndQuitOnFlash(flash.path(), "", "", stepped);
    EXPECT_EQ(fourth.exitCode, 0);
    EXPECT_EQ(lastLineAfter(fourth, loaded), secondSave);
    EXPECT_FALSE(hasLineWith(fourth, "Save files created: "));
    EXPECT_FALSE(hasLineWith(fourth, "Flash storage: ")) << "no storage failure";
    EXPECT_FALSE(std::filesystem::exists(flash.path() / "tmp" / "ZooInfo0")) << "the killed write's file is gone";
}

// The animal walks through its character proxy. Its full behaviour component generates in every
// frame the animal runs, integrating the proxy and broadcasting "PostGenerate" once each time. Its
// idles stroll round half circles of radius 0.25 (0.77 of root motion each, four chords of the
// circle), grown by the animal's scale of 1.15: in ten seconds two whole strolls, which bring it back
// to its spot, and the first steps of a third. The proxy takes it where the root motion asks, on the
// ground and far inside the fence (its edge at +/-14.5). On land its proxy hears every step that it
// is out of the water; its bump shape meets another of the exhibit's entities dead ahead.
TEST(ProgramEntryTest, TheSampleAnimalStrollsThroughItsCharacterProxy)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun const run = runProgram("--frames " + std::to_string(300 + kMenuFramesWithoutIntro) + " --clock-step 33",
                                      "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + disc.root().string() +
                                          "' ZK_TRACE_MESSAGES=PostGenerate,EntityInWater,EntityOutOfWater,"
                                          "StartFall,EndFall,TeleportAgent,AnimalOnSlide,CollisionDetected");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    std::string const record = lastLineAfter(run, "Behaviour Animal: full component, ");
    unsigned long generated = 0;
    unsigned long proxySteps = 0;
    unsigned long postGenerates = 0;
    float rootMotion = 0.0f;
    float moved = 0.0f;
    float from[3] = {};
    float to[3] = {};
    float low[3] = {};
    float high[3] = {};
    ASSERT_EQ(std::sscanf(record.c_str(),
                          "%lu frames generated, %lu proxy steps, %lu PostGenerate, root motion %f, moved %f from "
                          "(%f %f %f) to (%f %f %f), x %f..%f, y %f..%f, z %f..%f",
                          &generated, &proxySteps, &postGenerates, &rootMotion, &moved, &from[0], &from[1], &from[2],
                          &to[0], &to[1], &to[2], &low[0], &high[0], &low[1], &high[1], &low[2], &high[2]),
              17)
        << record;
    EXPECT_GE(generated, 250u);
    EXPECT_EQ(proxySteps, generated);
    EXPECT_EQ(postGenerates, generated);
    // The trace holds the three animals' messages: each of them generates in every frame too.
    for (char const* other : {"Behaviour Penguin: full component, ", "Behaviour Monkey: full component, "})
        EXPECT_TRUE(lastLineAfter(run, other).starts_with(std::to_string(generated) + " frames generated, ")) << other;
    EXPECT_EQ(countLines(run, "Message PostGenerate"), 3 * static_cast<long>(generated));

    constexpr float kScale = 1.15f;
    constexpr float kStroll = 0.765f * kScale;
    EXPECT_GE(rootMotion, 2.0f * kStroll - 0.02f) << record;
    EXPECT_LE(rootMotion, 2.5f * kStroll);
    EXPECT_NEAR(moved, rootMotion, 0.1f) << "the proxy follows the root motion";
    EXPECT_LT(std::hypot(to[0] - from[0], to[2] - from[2]), 0.2f) << "back at its spot";
    // The two half circles close a circle of diameter 0.5 at the animal's scale.
    EXPECT_NEAR(high[0] - low[0], 0.5f * kScale, 0.05f);
    EXPECT_NEAR(high[2] - low[2], 0.5f * kScale, 0.05f);
    for (int axis : {0, 2})
    {
        EXPECT_GT(low[axis], -14.5f);
        EXPECT_LT(high[axis], 14.5f);
    }
    EXPECT_GT(low[1], -0.1f) << "supported on the ground";
    EXPECT_LT(high[1], 0.15f);
    EXPECT_EQ(countLines(run, "Message StartFall"), 0);
    EXPECT_EQ(countLines(run, "Message EndFall"), 0);
    EXPECT_EQ(countLines(run, "Message TeleportAgent"), 0);
    EXPECT_EQ(countLines(run, "Message AnimalOnSlide"), 0);
    // The animal and the monkey stay on land every step; the penguin swims for part of the run.
    EXPECT_GE(countLines(run, "Message EntityOutOfWater"), 2 * static_cast<long>(generated));
    EXPECT_LT(countLines(run, "Message EntityOutOfWater"), 3 * static_cast<long>(generated));
    EXPECT_EQ(countLines(run, "Message EntityInWater"), 0);
    // The trace does not name the bump shape's owner, and the three animals meet the exhibit's
    // entities and each other: the animal's meeting dead ahead (category 0) is among them.
    EXPECT_GE(countLines(run, "Message CollisionDetected {bump 0}"), 1);
}

// The animal's needs take it round its exhibit. Hungry enough, it turns toward its food bowl and
// walks there, steered by its graph toward the target its movement writes, stops, docks there and
// eats, which takes most of its hunger away; it turns and walks on to its drinking spot by the water
// and drinks; tired now, it walks round the box rock to its step, leaps onto the rock's top, where
// its sleeping hollow lies, lies down there and sleeps, each sleep cycle resting it. The last frame
// shows it asleep in the hollow.
TEST(ProgramEntryTest, TheSampleAnimalWalksToItsFoodItsWaterAndItsBed)
{
    ScratchDiscCopy const disc;
    std::filesystem::remove(disc.root() / "data/00_Retail/BinkMovies/Intro_640.bik");
    ProgramRun run;
    GoldenPicture const asleep = exhibitAfter(disc, 2100 + kMenuFramesWithoutIntro, &run);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0) << "no error line";

    // Its needs, its moves and its states on the way, in order.
    std::vector<std::string> way;
    for (std::string const& line : linesStartingWith(run, "AI Animal: "))
    {
        std::string const what = line.substr(std::string("AI Animal: ").size());
        for (char const* kept : {"top need ", "moving to ", "arrived ", "entered Root_Move", "entered Root_Eat",
                                 "entered Root_Drink", "entered Root_Sleep", "ate "})
        {
            if (what.starts_with(kept))
                way.push_back(what.substr(0, what.find(" (")));
        }
    }
    // Each leg sets off with a turn on the spot toward its target, left before the animal walks on,
    // and ends at its arrival with a stop, which its done event ends. The last leg's route crosses
    // the rock's step: the jump state is entered once, and moving again the animal is at its hollow.
    std::vector<std::string> legs;
    for (std::string const& line : linesStartingWith(run, "AI Animal: "))
    {
        std::string const what = line.substr(std::string("AI Animal: ").size());
        if (what == "entered Root_Move" || what.ends_with("_Turn") || what.ends_with("_Stop") ||
            what.ends_with("_Jump") || what.starts_with("arrived "))
            legs.push_back(what);
    }
    std::vector<std::string> expectedLegs;
    for (auto const& [place, state] : {std::pair{"FoodBowl", "Eat"}, {"DrinkingSpot", "Drink"}, {"SleepingHollow", "Sleep"}})
    {
        std::string const stop = std::string("Root_") + state + "_Stop";
        expectedLegs.insert(expectedLegs.end(), {"entered Root_Move", "entered Root_Move_Turn", "exited Root_Move_Turn"});
        if (std::string_view(state) == "Sleep")
            expectedLegs.insert(expectedLegs.end(), {"entered Root_Jump", "exited Root_Jump", "entered Root_Move",
                                                     "entered Root_Move_Turn"});
        expectedLegs.push_back(std::string("arrived ") + place);
        if (std::string_view(state) == "Sleep")
            expectedLegs.push_back("exited Root_Move_Turn");
        expectedLegs.insert(expectedLegs.end(), {"entered " + stop, "exited " + stop});
    }
    EXPECT_EQ(legs, expectedLegs);
    // It leaps from the route's take-off and lands within half a unit of the route's landing point,
    // on the rock's top.
    std::vector<std::string> const jumps = linesStartingWith(run, "AI Animal: jumping from ");
    ASSERT_EQ(jumps.size(), 1u);
    float takeOff[3] = {};
    float landing[3] = {};
    ASSERT_EQ(std::sscanf(jumps.front().c_str(), "AI Animal: jumping from (%f %f %f) to (%f %f %f)", &takeOff[0],
                          &takeOff[1], &takeOff[2], &landing[0], &landing[1], &landing[2]),
              6)
        << jumps.front();
    float landed[3] = {};
    ASSERT_EQ(std::sscanf(lastLineAfter(run, "AI Animal: landed at (").c_str(), "%f %f %f", &landed[0], &landed[1],
                          &landed[2]),
              3);
    EXPECT_GT(landing[1] - takeOff[1], 0.5f) << "a leap up the rock's step";
    EXPECT_LT(std::hypot(landed[0] - landing[0], landed[2] - landing[2]), 0.5f);
    EXPECT_NEAR(landed[1], 1.0f, 0.15f) << "on the rock's top";
    std::erase_if(way, [](std::string const& step)
                  { return step == "entered Root_Move" || step.ends_with("_Turn") || step.ends_with("_Stop"); });
    // Asleep, each loop of the sleep clip enters the graph's next cycle state.
    long const cycleStates = std::erase_if(way, [](std::string const& step)
                                           { return step.starts_with("entered Root_Sleep_SleepCycle"); });
    EXPECT_EQ(way, (std::vector<std::string>{"top need Hunger", "moving to FoodBowl", "arrived FoodBowl",
                                             "entered Root_Eat", "ate FoodBowl", "moving to DrinkingSpot",
                                             "arrived DrinkingSpot", "entered Root_Drink", "top need Rest",
                                             "moving to SleepingHollow", "arrived SleepingHollow",
                                             "entered Root_Sleep"}));
    // Each leg is walked in the graph's Move state, the last one again after its jump.
    EXPECT_EQ(countLines(run, "AI Animal: entered Root_Move"), 4);
    // Arrived, it stops: asleep it no longer watches the ground ahead.
    auto const asleepFrom = std::ranges::find(run.lines, "AI Animal: entered Root_Sleep");
    EXPECT_EQ(std::count(asleepFrom, run.lines.end(), "AI Animal: terrain change ahead"), 0);
    // The lawn is level but for the hollow between the bowl and the water: setting off for the water
    // the animal sees the ground drop ahead once, and looks down, which its reactions track each
    // time it sees a change.
    auto const toWater =
        std::ranges::find_if(run.lines, [](std::string const& line)
                             { return line.starts_with("AI Animal: moving to DrinkingSpot "); });
    auto const atWater = std::find(toWater, run.lines.end(), "AI Animal: arrived DrinkingSpot");
    ASSERT_NE(atWater, run.lines.end());
    EXPECT_EQ(std::count(toWater, atWater, "AI Animal: terrain change ahead"), 1);
    EXPECT_EQ(countLines(run, "AI Animal: reaction LookDown (tracked)"), countLines(run, "AI Animal: terrain change ahead"));

    // Eating takes the bowl's 0.6 off its hunger, which stays below its rest from then on.
    float hungerAfterEating = 1.0f;
    ASSERT_EQ(std::sscanf(lastLineAfter(run, "AI Animal: ate FoodBowl (").c_str(), "+%*d hearts, Hunger %f",
                          &hungerAfterEating),
              1);
    EXPECT_LT(hungerAfterEating, 0.35f);
    float hunger = 0.0f;
    float play = 0.0f;
    float rest = 0.0f;
    ASSERT_EQ(std::sscanf(lastLineAfter(run, "AI Animal: top need Rest (").c_str(), "Hunger %f Play %f Rest %f",
                          &hunger, &play, &rest),
              3);
    EXPECT_LT(hunger, rest);
    // Asleep, every cycle takes 0.2 off its rest, which rises 0.01 a second in between (and never
    // above its baseline, 0.7, nor below 0).
    std::vector<std::string> const cycles = linesStartingWith(run, "AI Animal: sleep cycle (Rest ");
    EXPECT_GE(cycles.size(), 2u);
    EXPECT_EQ(static_cast<long>(cycles.size()), cycleStates) << "one cycle for each loop of the sleep clip";
    rest = 0.7f;
    for (std::string const& cycle : cycles)
    {
        float after = 0.0f;
        ASSERT_EQ(std::sscanf(cycle.c_str(), "AI Animal: sleep cycle (Rest %f)", &after), 1) << cycle;
        EXPECT_LE(after, std::max(rest - 0.1f, 0.0f)) << cycle;
        rest = after;
    }

    // It lies where it docked: within its stand radius (0.4) and half a unit of the hollow (5 1 9),
    // on the rock's top, having walked its three legs on its own root motion.
    std::string const record = lastLineAfter(run, "Behaviour Animal: full component, ");
    float rootMotion = 0.0f;
    float moved = 0.0f;
    float to[3] = {};
    ASSERT_EQ(std::sscanf(record.c_str(), "%*u frames generated, %*u proxy steps, %*u PostGenerate, root motion %f, "
                                          "moved %f from (%*f %*f %*f) to (%f %f %f)",
                          &rootMotion, &moved, &to[0], &to[1], &to[2]),
              5)
        << record;
    EXPECT_LT(std::hypot(to[0] - 5.0f, to[2] - 9.0f), 0.4f + 0.5f) << record;
    EXPECT_NEAR(to[1], 1.0f, 0.35f) << record;
    EXPECT_GT(rootMotion, 18.0f) << "bowl, water and hollow lie 2, 7 and 8 apart, the last round the rock";
    EXPECT_NEAR(moved, rootMotion, 0.1f * rootMotion) << "the proxy follows the root motion";
    EXPECT_TRUE(matchesGolden("animal_asleep_in_hollow", asleep, kGoldenTolerance, kGoldenDiffering));
}

namespace
{
// Pixels of the hand cursor's skin colour inside the box and outside it.
std::pair<std::uint32_t, std::uint32_t> handCursorPixels(GoldenPicture const& picture, Box const& box)
{
    std::pair<std::uint32_t, std::uint32_t> count{0, 0};
    for (std::uint32_t y = 0; y < picture.height; ++y)
        for (std::uint32_t x = 0; x < picture.width; ++x)
        {
            std::uint8_t const* rgb = &picture.rgb[3 * (y * picture.width + x)];
            bool const skin = std::abs(rgb[0] - 0xf2) <= 20 && std::abs(rgb[1] - 0xc9) <= 20 && std::abs(rgb[2] - 0xa0) <= 20;
            (inside(box, x, y) ? count.first : count.second) += skin ? 1 : 0;
        }
    return count;
}
} // namespace

// Once the opening has put every player in the hand's mode and shown the 2-D cursor, the hand
// cursor is drawn at the pointer over the exhibit, and nowhere else. Player 0's stack: the game's
// base cursor, the pointer's while the "creating data" notice of the empty flash storage is up, the
// hand; 2 swaps the hand for the brush; A held shows the brush's active cursor
// until it is released. The script's (200, 150) is (200, 142) of the 640 x 456 screenshot.
TEST(ProgramEntryTest, TheHandCursorFollowsThePointerAndTurnsIntoTheBrushWhileATurnsItActive)
{
    ScratchDiscCopy const disc;
    ProgramRun shown;
    GoldenPicture const hand = exhibitAfterScript(disc, "0 0 point 200 150\n", kFlightLanded + 20, shown);
    EXPECT_TRUE(matchesGolden("hand_cursor", hand, kGoldenTolerance, kGoldenDiffering));
    auto const [atPointer, elsewhere] = handCursorPixels(hand, Box{190, 132, 232, 174});
    EXPECT_GE(atPointer, 150u);
    EXPECT_EQ(elsewhere, 0u);

    std::ostringstream script;
    script << "0 0 point 200 150\n" << 300 + kMenuFrames << " 0 press 2\n" << 303 + kMenuFrames << " 0 release 2\n"
           << 330 + kMenuFrames << " 0 press A\n" << 360 + kMenuFrames << " 0 release A\n";
    ProgramRun const run = playScript(script.str(), 400 + kMenuFrames, "PushCursor,PopCursor,");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> player0;
    std::ranges::copy_if(run.lines, std::back_inserter(player0),
                         [](std::string const& line)
                         {
                             return line.starts_with("Message P") && line.find("Cursor") != std::string::npos &&
                                    (line.find("PlayerID") == std::string::npos ||
                                     line.find("PlayerID 0") != std::string::npos);
                         });
    EXPECT_EQ(player0, (std::vector<std::string>{
                           "Message PushCursor {CursorName General}",
                           "Message PushCursor {CursorName General, PlayerID 0}",
                           "Message PopCursor {CursorName General, PlayerID 0}",
                           "Message PushCursor {CursorName Hand, PlayerID 0}",
                           "Message PopCursor {CursorName Hand, PlayerID 0}",
                           "Message PushCursor {CursorName Brush, PlayerID 0}",
                           "Message PushCursor {CursorName BrushActive, PlayerID 0}",
                           "Message PopCursor {PlayerID 0}",
                           "Message PopCursor {CursorName Brush, PlayerID 0}",
                       }))
        << "the last pop is the brush mode's end as the program shuts down";
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
}

// The care tools in the running program, on the stepped clock: the setting's activation makes the
// animal dirty; 2 takes the brush, and A held on the standing animal for 90 frames strokes it, each
// frame's dirt taken away announced; C takes the hand, and A held on the animal's head shows the
// petting cursor while it touches. Read from the traced messages: the dirt before and after, the
// cursors and the body parts the animal felt touched.
namespace
{
// The brush (2) stroked over the animal's back with A held for 90 frames from frame 330, moved a
// little along its back and back again, then the hand (C) held on its head (it faces away from the
// camera, head up in the picture); the run ends after frames, leaving its last picture in shot.
ProgramRun strokeTheAnimal(int frames, std::filesystem::path const& shot)
{
    std::filesystem::path const file =
        std::filesystem::temp_directory_path() / ("zoo-care-" + std::to_string(getpid()) + ".txt");
    std::ofstream out(file);
    out << "0 0 point 281 213\n";
    for (auto const& [frame, event] : {std::pair{300, "press 2"}, {303, "release 2"}, {330, "press A"},
                                       {360, "point 281 216"}, {390, "point 281 213"},
                                       {420, "release A"}, {430, "press C"}, {433, "release C"},
                                       {455, "point 279 201"}, {460, "press A"}, {490, "release A"}})
        out << frame + kMenuFrames << " 0 " << event << "\n";
    out.close();
    ProgramRun run = runProgram("--frames " + std::to_string(frames + kMenuFrames) + " --clock-step 33 --input '" +
                                    file.string() + "' --screenshot '" + shot.string() + "'",
                                "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                    "' ZK_TRACE_MESSAGES=DirtRemovedFromAnimal,EntityIsClean,PushCursor,PlayerTouchAtZone "
                                    "ZK_TRACE_SOUNDS=1");
    std::filesystem::remove(file);
    return run;
}

// The mean brightness (red + green + blue) of the animal's coat pixels in its box.
double coatBrightness(GoldenPicture const& picture)
{
    double sum = 0.0;
    std::uint32_t count = 0;
    for (std::uint32_t y = kAnimalBox.y0; y < kAnimalBox.y1; ++y)
        for (std::uint32_t x = kAnimalBox.x0; x < kAnimalBox.x1; ++x)
        {
            std::uint8_t const* rgb = &picture.rgb[3 * (y * picture.width + x)];
            if (rgb[0] >= rgb[1])
            {
                sum += rgb[0] + rgb[1] + rgb[2];
                ++count;
            }
        }
    return count != 0 ? sum / count : 0.0;
}
} // namespace

TEST(ProgramEntryTest, TheBrushStrokesTheDirtOffTheAnimalAndTheHandPetsIt)
{
    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zoo-care-" + std::to_string(getpid()) + ".png");
    // Just before the stroke the whole coat is dirty.
    EXPECT_EQ(strokeTheAnimal(329, shot).exitCode, 0);
    GoldenPicture dirty;
    EXPECT_TRUE(readPng(shot.string(), dirty));
    ProgramRun const run = strokeTheAnimal(500, shot);
    GoldenPicture brushed;
    EXPECT_TRUE(readPng(shot.string(), brushed));
    std::filesystem::remove(shot);
    EXPECT_EQ(run.exitCode, 0);
    // "Message DirtRemovedFromAnimal {GUID g, PctDirty p, PercentDirtRemoved r}": p and r, by g.
    std::map<std::string, std::vector<std::pair<float, float>>> dirtOf;
    for (std::string const& line : run.lines)
    {
        float pct = 0.0f;
        float removed = 0.0f;
        std::size_t const guid = line.find("GUID ");
        std::size_t const at = line.find("PctDirty ");
        if (line.starts_with("Message DirtRemovedFromAnimal") && guid != std::string::npos && at != std::string::npos &&
            std::sscanf(line.c_str() + at, "PctDirty %f, PercentDirtRemoved %f", &pct, &removed) == 2)
        {
            dirtOf[line.substr(guid + 5, line.find(',', guid) - guid - 5)].emplace_back(pct, removed);
        }
    }
    // Each of the three animals is filled and dirtied; the brush takes dirt from one of them only.
    EXPECT_EQ(dirtOf.size(), 3u);
    auto const losesDirt = [](auto const& entry)
    { return std::ranges::any_of(entry.second, [](auto const& d) { return d.second > 0.0f; }); };
    EXPECT_EQ(std::ranges::count_if(dirtOf, losesDirt), 1);
    auto const brushedAnimal = std::ranges::find_if(dirtOf, losesDirt);
    ASSERT_NE(brushedAnimal, dirtOf.end());
    std::vector<std::pair<float, float>> const& dirt = brushedAnimal->second;
    ASSERT_GE(dirt.size(), 3u);
    // The cleaner's first fill, then the activation's dirt: all of it, since 1.5 ^ r rarely stays
    // under 100 for r up to 100.
    EXPECT_FLOAT_EQ(dirt[1].first, 1.0f);
    EXPECT_FLOAT_EQ(dirt[1].second, 0.0f);
    long const strokes = std::count_if(dirt.begin() + 2, dirt.end(), [](auto const& d) { return d.second > 0.0f; });
    EXPECT_GE(strokes, 60) << "most of the 90 frames take dirt away";
    EXPECT_LE(dirt.back().first, dirt[1].first - 0.1f);
    EXPECT_EQ(std::ranges::count(run.lines, std::string("Message PushCursor {CursorName BrushActive, PlayerID 0}")), 1);
    EXPECT_GE(std::ranges::count(run.lines, std::string("Message PushCursor {CursorName Pet, PlayerID 0}")), 1)
        << "the hand touched the animal";
    // The brush's zone of the animal's sensitivity map is its body, the hand's its head (zone 1).
    std::vector<std::string> touched;
    std::ranges::copy_if(run.lines, std::back_inserter(touched),
                         [](std::string const& line) { return line.starts_with("Message PlayerTouchAtZone"); });
    EXPECT_EQ(touched, (std::vector<std::string>{"Message PlayerTouchAtZone {StringTokenValue Body}",
                                                 "Message PlayerTouchAtZone {StringTokenValue Head}"}));
    EXPECT_EQ(std::ranges::count_if(run.lines, [](std::string const& line)
                                    { return line.starts_with("Message EntityIsClean"); }),
              0);
    // The tool well's click for the brush and for the hand, and the brush's sweep on each of its two
    // moves, stopped when it rests again, all posted to the sound kit.
    for (auto const& [event, times] :
         {std::pair{"Play_Tool_UI_SelectTool", 2}, {"Play_Tool_Brush", 2}, {"Stop_Tool_Brush", 2}})
        EXPECT_EQ(std::ranges::count_if(run.lines, [event](std::string const& line)
                                        { return line.starts_with(std::string("Sound post ") + event + " "); }),
                  times)
            << event;
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    // The stroke shows: the coat under the brush has lost its dark dirt.
    EXPECT_GT(coatBrightness(brushed), coatBrightness(dirty) + 10.0) << coatBrightness(dirty);
}

namespace
{
// Build mode played after the landing: the Nunchuk stick's left takes the shovel, A twice on the
// round bush by the fence (the second within the build delay of the first), the stick's right takes
// the delete tool, A on the toy block, C the hand again.
constexpr int kBuildModeEntered = kFlightLanded + 16;
constexpr int kBuildModeLeft = kBuildModeEntered + 70;
std::string furnishingScript()
{
    std::ostringstream script;
    int const e = kBuildModeEntered;
    script << e << " 0 stick -1 0\n" << e + 3 << " 0 stick 0 0\n" << e + 5 << " 0 point 495 320\n"
           << e + 10 << " 0 press A\n" << e + 13 << " 0 release A\n" << e + 20 << " 0 press A\n" << e + 23
           << " 0 release A\n" << e + 40 << " 0 stick 1 0\n" << e + 43 << " 0 stick 0 0\n" << e + 45
           << " 0 point 200 216\n" << e + 50 << " 0 press A\n" << e + 53 << " 0 release A\n" << kBuildModeLeft
           << " 0 press C\n" << kBuildModeLeft + 3 << " 0 release C\n";
    return script.str();
}

GoldenPicture screenshotOf(std::filesystem::path const& shot)
{
    GoldenPicture picture;
    EXPECT_TRUE(readPng(shot.string(), picture)) << shot;
    return picture;
}
} // namespace

// The player furnishes the exhibit in build mode: entering marks both items, the round bush cycles
// to the tall bush and then, within the build delay, to nothing more; the delete tool takes the toy
// block away. Saved through the HOME menu, the next run on the same flash storage places the tall
// bush and no toy block.
TEST(ProgramEntryTest, ThePlayerCyclesTheBushAndDeletesTheToyAndTheNextRunKeepsBoth)
{
    StandInFolder flash;
    std::filesystem::path const shot = flash.path() / "build.png";
    std::string const traced = "ZK_TRACE_MESSAGES=SwapInputModes,BuildModeEntered,BuildNextItemInSlot,"
                               "BuildCycledToNothing,DeleteItemInSlot,BuildModeQuit";
    std::string const script = furnishingScript();

    StandInFolder entering;
    ProgramRun const marked = runOnFlash(entering.path(),
                                         "--frames " + std::to_string(kBuildModeEntered + 2) +
                                             " --clock-step 33 --screenshot '" + shot.string() + "'",
                                         script);
    EXPECT_EQ(marked.exitCode, 0);
    EXPECT_TRUE(matchesGolden("build_mode_selection", screenshotOf(shot), kGoldenTolerance, kGoldenDiffering));

    ProgramRun const played = runOnFlash(
        flash.path(), "--frames " + std::to_string(kBuildModeLeft + 80) + " --clock-step 33",
        script + std::to_string(kBuildModeLeft + 10) + " 0 point 320 240\n" + std::to_string(kBuildModeLeft + 10) +
            " 0 press Home\n" + std::to_string(kBuildModeLeft + 13) + " 0 release Home\n" +
            std::to_string(kBuildModeLeft + 50) + " 0 press A\n" + std::to_string(kBuildModeLeft + 53) +
            " 0 release A\n",
        traced);
    EXPECT_EQ(played.exitCode, 0);
    auto const starting = [&](std::string const& prefix)
    { return std::ranges::count_if(played.lines, [&](std::string const& line) { return line.starts_with(prefix); }); };
    EXPECT_EQ(countLines(played, "Message SwapInputModes {InputMode 12, PreviousInputMode -1}"), 1);
    EXPECT_EQ(countLines(played, "Message BuildModeEntered"), 1);
    EXPECT_EQ(starting("Message BuildNextItemInSlot {"), 2);
    EXPECT_EQ(countLines(played, "Message BuildCycledToNothing"), 1);
    EXPECT_EQ(countLines(played, "Message SwapInputModes {InputMode 24, PreviousInputMode 12}"), 1);
    EXPECT_EQ(starting("Message DeleteItemInSlot {"), 1);
    EXPECT_EQ(countLines(played, "Message BuildModeQuit"), 1);
    EXPECT_TRUE(hasLineWith(played, "Save game: slot 0 saved: "));
    EXPECT_EQ(summaryCount(summaryOf(played), "reports written"), 0);

    ProgramRun const next = runOnFlash(flash.path(),
                                       "--frames " + std::to_string(kFlightLanded + 16) +
                                           " --clock-step 33 --screenshot '" + shot.string() + "'",
                                       "");
    EXPECT_EQ(next.exitCode, 0);
    std::string const entities = lastLineAfter(next, "Setting entities: ");
    EXPECT_NE(entities.find("Monkey, TallBush, TappedLocationProxy"), std::string::npos) << entities;
    EXPECT_EQ(entities.find("ToyBlock"), std::string::npos) << entities;
    EXPECT_EQ(entities.find("RoundBush"), std::string::npos) << entities;
    EXPECT_TRUE(matchesGolden("build_slot_cycled", screenshotOf(shot), kGoldenTolerance, kGoldenDiffering));
}

// The garden grows plants back: once the delete tool has emptied the foliage slot, its controller
// asks for the next foliage item when its twenty seconds from the exhibit's load have passed, and a
// bush stands by the fence again.
TEST(ProgramEntryTest, ABushDeletedFromTheFoliageSlotGrowsBack)
{
    StandInFolder flash;
    std::filesystem::path const shot = flash.path() / "regrown.png";
    int const e = kBuildModeEntered;
    std::ostringstream script;
    script << e << " 0 stick 1 0\n" << e + 3 << " 0 stick 0 0\n" << e + 5 << " 0 point 495 320\n" << e + 10
           << " 0 press A\n" << e + 13 << " 0 release A\n" << e + 30 << " 0 press C\n" << e + 33
           << " 0 release C\n" << e + 34 << " 0 point off\n";
    ProgramRun const run =
        runOnFlash(flash.path(), "--frames 1000 --clock-step 33 --screenshot '" + shot.string() + "'", script.str(),
                   "ZK_TRACE_MESSAGES=DeleteItemInSlot,BuildNextMatchingItem");
    EXPECT_EQ(run.exitCode, 0);
    auto const starting = [&](std::string const& prefix)
    { return std::ranges::count_if(run.lines, [&](std::string const& line) { return line.starts_with(prefix); }); };
    EXPECT_EQ(starting("Message DeleteItemInSlot {"), 1);
    EXPECT_EQ(countLines(run, "Message BuildNextMatchingItem {BuildSlot, MatchingTag Foliage}"), 1);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    EXPECT_TRUE(matchesGolden("build_regrown", screenshotOf(shot), kGoldenTolerance, kGoldenDiffering));
}

// Once the flight has landed, the hand clicks the toy box by the back fence three times, a second
// apart: the first two clicks hand out a ball each with a puff of dust, the third, with both balls
// out, only puffs grass (the dispenser's particle events are the ones that name "ForceIdentity").
// The tapir's first scratch at the scratching post begins and ends one Perform interaction with the
// post's point and one with the post. A second later than the second click, the two balls lie on the
// lawn beside the box.
TEST(ProgramEntryTest, TheToyBoxHandsOutTwoBallsThenGrassAndTheScratchIsAnInteractionOnRecord)
{
    constexpr char kToyBox[] = " 0 point 227 152\n";
    auto const clicks = [&](int count)
    {
        std::ostringstream script;
        script << 300 + kMenuFrames << kToyBox;
        for (int i = 0; i < count; ++i)
            script << 306 + 30 * i + kMenuFrames << " 0 press A\n" << 309 + 30 * i + kMenuFrames << " 0 release A\n";
        return script.str();
    };
    ProgramRun const run = playScript(clicks(3), 400 + kMenuFrames,
                                      "ParticleTriggerAtTransformEvent,BeginEntityInteraction,EndEntityInteraction,SetInputMode,");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(countLines(run, "Message ParticleTriggerAtTransformEvent {ForceIdentity false, ParticleSystem, Transform}"),
              3);
    EXPECT_EQ(countLines(run, "Message SetInputMode {InputMode 10, PlayerID 0}"), 0) << "no ball is picked up";

    auto const scratch = std::ranges::find(run.lines, "AI Animal: performed Scratch (+0 hearts)");
    ASSERT_NE(scratch, run.lines.end());
    constexpr char kBegin[] = "Message BeginEntityInteraction {EntityInteractionType 2, FirstEntity, SecondEntity}";
    constexpr char kEnd[] = "Message EndEntityInteraction {EntityInteractionType 2, FirstEntity, SecondEntity}";
    auto const lastBegin = std::find(std::make_reverse_iterator(scratch), run.lines.rend(), kBegin);
    ASSERT_NE(lastBegin, run.lines.rend());
    EXPECT_EQ(*std::next(lastBegin), kBegin) << "the point's and the post's";
    EXPECT_EQ(std::count(std::make_reverse_iterator(scratch), run.lines.rend(), kEnd), 0) << "none ended before";
    EXPECT_EQ(std::vector<std::string>(scratch + 1, scratch + 3), (std::vector<std::string>{kEnd, kEnd}));
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);

    ScratchDiscCopy const disc;
    ProgramRun shown;
    GoldenPicture const balls = exhibitAfterScript(disc, clicks(2), 366 + kMenuFrames, shown);
    EXPECT_TRUE(matchesGolden("toy_box_two_balls", balls, kGoldenTolerance, kGoldenDiffering));
}

// After its meal the tapir walks to its drinking spot in the pond's shallows and wades in: from the
// frame its body enters the water its legs splash, and the wake controller fires a wake ring as it
// moves in. The pad's Up has locked the view on to it; the last frame, just after it entered, shows
// the splash at its legs.
TEST(ProgramEntryTest, TheTapirSplashesIntoThePondToDrinkAndLeavesAWake)
{
    constexpr int kEnteredFrame = 1068;
    std::filesystem::path const shot =
        std::filesystem::temp_directory_path() / ("zoo-splash-" + std::to_string(getpid()) + ".png");
    ScratchScript const lockOn("1000 0 press Up\n1003 0 release Up\n");
    ProgramRun const run = runProgram("--frames " + std::to_string(kEnteredFrame) + " --clock-step 33 --input '" +
                                          lockOn.path() + "' --screenshot '" + shot.string() + "'",
                                      "ZK_VI_HEADLESS=1 ZK_DISC_ROOT='" + std::string(ZK_SAMPLE_DISC) +
                                          "' ZK_TRACE_MESSAGES=ParticleTriggerAtTransformEvent");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(summaryCount(summaryOf(run), "reports written"), 0);
    std::string const waiting = lastLineAfter(run, "Controllers without a factory until their services exist: ");
    for (char const* kind : {"CollisionTrigger", "FootstepParticleSpawner", "VelocityEffectController", "Sponge",
                             "InWaterEffects", "DelayedEffectController", "SwitchableParticle",
                             "WaterWakeEffectController"})
        EXPECT_EQ(waiting.find(kind), std::string::npos) << kind;

    auto const toWater = std::ranges::find_if(run.lines, [](std::string const& line)
                                              { return line.starts_with("AI Animal: moving to DrinkingSpot "); });
    auto const atWater = std::find(toWater, run.lines.end(), "AI Animal: arrived DrinkingSpot");
    ASSERT_NE(atWater, run.lines.end());
    // The wake controller's first wake as it wades in, none before it set off for the water.
    constexpr char kWake[] = "Message ParticleTriggerAtTransformEvent {EntitySoundDataKey, GUID ";
    auto const isWake = [&](std::string const& line) { return line.starts_with(kWake); };
    EXPECT_EQ(std::count_if(run.lines.begin(), toWater, isWake), 0);
    EXPECT_EQ(std::count_if(toWater, atWater, isWake), 1);
    // The splash is the tapir's own system, held all along and spawning only in the water: every
    // census names it.
    std::vector<std::string> const census = linesStartingWith(run, "Particles: ");
    EXPECT_FALSE(census.empty());
    EXPECT_TRUE(std::ranges::all_of(census, [](std::string const& line)
                                    { return line.find("wadesplash") != std::string::npos; }));

    GoldenPicture splash;
    ASSERT_TRUE(readPng(shot.string(), splash));
    std::filesystem::remove(shot);
    EXPECT_TRUE(matchesGolden("tapir_splash", splash, kGoldenTolerance, kGoldenDiffering));
}
