// A frame of the GUI manager: update (pending closes, every layout's logic and the pointers of 4
// players) and both drawing-list collections, with 30 Flash layouts loaded on the kit stand-in, 5 of
// them open and one of those modal; beside an empty loop over the same layouts.
#include "console/SC.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURect.h"
#include "core/string/ZKULocale.h"
#include "platform/flashkit/FlashKitFixture.h"
#include "render/FakeRALDevice.h"
#include "render/device/RALSetupInfo.h"
#include "ui/GUITestSupport.h"
#include "ui/UITestSupport.h"
#include "ui/IZKGUILayout.h"
#include "ui/ZKGUIManager.h"
#include "ui/ZKGUIManagerFactory.h"
#include "ui/ZKGUIMouseUpdater.h"

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr int kGUIBenchLayouts = 30;

// A clock that stands still: update does nothing, the time since start-up stays 0 and each frame
// is 1/60 s long, so the measured frames do not depend on the speed of the machine.
class GUIBenchFrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 60.0f; }
    void update() override {}
};

std::vector<std::uint8_t> guiBenchMovie()
{
    GFxMovieData movie;
    movie.width = 640;
    movie.height = 480;
    movie.frameCount = 60;
    movie.elements.push_back(FlashKitElement(GFxMovieElement::Kind_Rect, "background", 0, 0, 640, 120));
    for (int i = 0; i < 6; ++i)
    {
        // The buttons stand in a column 56 apart and 44 high, which leaves gaps of 12: button0
        // starts at y = 80 and button5 at 360, ending at 404, inside the movie's height of 480.
        movie.elements.push_back(FlashKitElement(GFxMovieElement::Kind_Button, "button" + std::to_string(i),
                                                 440, 80.0f + 56.0f * static_cast<float>(i), 160, 44));
    }
    movie.functions.push_back(GFxMovieFunction{"initialize", {}});
    return FlashKitBytes(movie);
}

// The manager is declared last and so destroyed first, while the bus, device, resources and clock
// it was created with still exist. A member that the manager uses belongs above it.
struct GUIBenchManager
{
    GUIBenchManager()
    {
        mResources.files[u"ui/bench.zuim"] = guiBenchMovie();
        std::vector<std::string> names;
        std::vector<std::u16string> files;
        for (int i = 0; i < kGUIBenchLayouts; ++i)
        {
            names.push_back("Layout" + std::to_string(i));
            std::string const file = "gui/layout" + std::to_string(i) + ".xml";
            files.emplace_back(file.begin(), file.end());
            GUITestLayoutKeys keys;
            // Depths run from -2 to 7 and repeat every ten layouts: layouts 3, 13 and 23 all get
            // 1. The five opened below get -1, 1, 3, 5 and 7, so one of them has a negative depth.
            // The modal one, layout 7, has depth 5, with layout 9 above it in value.
            keys.depth = static_cast<float>(i % 10) - 2.0f;
            keys.modal = i == 7;
            mResources.maps[files.back()] = guiTestLayoutFile("flash", keys, "UI/bench.zuim");
        }
        // The entries hold bare pointers into names and files, so they are gathered in a second
        // loop, once both vectors have stopped growing. Growth would move the strings and could
        // leave earlier pointers dangling.
        std::vector<std::pair<char const*, char16_t const*>> entries;
        for (int i = 0; i < kGUIBenchLayouts; ++i)
        {
            entries.emplace_back(names[static_cast<unsigned>(i)].c_str(), files[static_cast<unsigned>(i)].c_str());
        }
        mResources.maps[u"config/ui/guimanagerconfig.xml"] = guiTestManagerConfig(entries);
        mSetup.width = 640;
        mSetup.height = 480;
        mDevice.recording = false;
        std::vector<IZKGUIURLImageLoader*> none;
        ZKGUIManagerFactory::Services const services{mBus, mWindow, mDevice, mSetup, mResources, mMaps,
                                                     mPointers, mTime, mTime};
        manager.reset(ZKGUIManagerFactory().createGUIManager(services, none, mLocale, nullptr));
        // Lives to the end of the constructor, so it spans the precaching and the opening but not
        // the measured frames.
        UIReportCapture noStrapScreen;
        manager->precacheAllLayoutData();
        for (int i : {1, 3, 5, 7, 9})
        {
            mBus.dispatchMessage(
                ZKGUIMessage(ZKUIMessageVals::OpenGUI, ZKStringToken(names[static_cast<unsigned>(i)].c_str())));
        }
    }
    void frame()
    {
        manager->update();
        manager->collectPreGameLayerRendering();
        manager->collectPostGameLayerRendering();
    }

    GUITestSAL mSAL;
    GUITestMessageTypes mTypes;
    ZKUMessageManager mBus;
    MemoryRawResourceManager mResources;
    FakeRALDevice mDevice;
    RALSetupInfo mSetup;
    ZKURect mWindow{0, 0, 640, 480};
    ZKPropertyMapFactory mMaps;
    ZKGUIMouseUpdater mPointers{4};
    GUIBenchFrameTime mTime;
    ZKULocale mLocale{"en"};
    std::unique_ptr<IZKGUIManager> manager;
};

void BM_GUIManagerFrame(benchmark::State& state)
{
    GUIBenchManager bench;
    // The cast to a reference throws std::bad_cast if the factory made another type. The count is
    // checked before timing, as a manager with fewer layouts would give a flatteringly short
    // frame.
    if (dynamic_cast<ZKGUIManager&>(*bench.manager).getLayouts().size() != kGUIBenchLayouts)
    {
        state.SkipWithError("the layouts did not load");
        return;
    }
    for (auto _ : state)
    {
        bench.frame();
    }
}
BENCHMARK(BM_GUIManagerFrame);

void BM_GUIManagerEmptyLoop(benchmark::State& state)
{
    GUIBenchManager bench;
    auto const& layouts = dynamic_cast<ZKGUIManager&>(*bench.manager).getLayouts();
    for (auto _ : state)
    {
        // The sum starts afresh in each iteration and is handed to DoNotOptimize, without which
        // the compiler could drop the walk as unused.
        float depth = 0.0f;
        for (IZKGUILayout* layout : layouts)
        {
            depth += layout->getZ();
        }
        benchmark::DoNotOptimize(depth);
    }
}
BENCHMARK(BM_GUIManagerEmptyLoop);
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        [](RatioReporter::Times const& times)
        {
            // Printed only when both sides ran (a filter may leave one out); times are in nanoseconds.
            if (times.count("BM_GUIManagerFrame") != 0 && times.count("BM_GUIManagerEmptyLoop") != 0)
            {
                // Neither benchmark sets a unit, so the times come in the library's default of
                // nanoseconds: 42,000 prints as 42.00 us. Setting a unit on either would make this
                // division wrong.
                std::printf("GUI manager frame: %.2f us (target under 50 us); empty loop over the layouts %.3f us\n",
                            times.at("BM_GUIManagerFrame") / 1000.0, times.at("BM_GUIManagerEmptyLoop") / 1000.0);
            }
        });
    return runBenchmarks(argc, argv, reporter, true);
}
