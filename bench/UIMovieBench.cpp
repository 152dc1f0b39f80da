// The sample main menu in the kit stand-in: one frame's Advance plus an Invoke of its 14-argument
// function, beside a plain loop storing the same 14 values as text.
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxMovieView.h"
#include "platform/flashkit/FlashKitFixture.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace
{
// Both benchmarks build their own UIMovieBenchMenu, so neither sees state the other left behind.
// Its constructor runs in a fixed order: the baked movie is read into the memory opener, the
// loader gets that opener, and the definition and then the view are created from it. The 14
// arguments filled at the end are what one benchmark passes to the movie and the other turns into
// text.
struct UIMovieBenchMenu
{
    UIMovieBenchMenu()
    {
        std::ifstream in(ZK_MAIN_MENU_MOVIE, std::ios::binary);
        opener->files["menu"].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
        def = loader.CreateMovie("menu");
        if (def)
        {
            view = def->CreateInstance(true);
        }
        for (int i = 0; i < 14; ++i)
        {
            // Even indices hold a number and odd ones a string: args[4] is 4.0 and args[5] is
            // "value", seven of each.
            args[i] = i % 2 == 0 ? GFxValue(static_cast<double>(i)) : GFxValue("value");
        }
    }
    // Members are destroyed from last to first, so the view and its definition go before the
    // loader and the opener.
    GPtr<FlashKitMemoryOpener> opener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    GFxLoader loader;
    GPtr<GFxMovieDef> def;
    GPtr<GFxMovieView> view;
    GFxValue args[14];
};

void BM_UIMovieAdvanceAndInvoke14(benchmark::State& state)
{
    UIMovieBenchMenu menu;
    // A null view covers both a movie that did not load and a definition that gave no instance.
    if (!menu.view)
    {
        state.SkipWithError("the baked main menu does not load");
        return;
    }
    for (auto _ : state)
    {
        menu.view->Advance(1.0f / 30.0f, 2);
        menu.view->Invoke("setMenuData", nullptr, menu.args, 14);
    }
}
BENCHMARK(BM_UIMovieAdvanceAndInvoke14);

void BM_UIMoviePlainStore14(benchmark::State& state)
{
    UIMovieBenchMenu menu;
    std::string variables[14];
    for (auto _ : state)
    {
        for (int i = 0; i < 14; ++i)
        {
            variables[i] = menu.args[i].ToText();
        }
        // Without this the compiler could drop the stores, as nothing reads the strings.
        benchmark::DoNotOptimize(variables);
    }
}
BENCHMARK(BM_UIMoviePlainStore14);
} // namespace

BENCHMARK_MAIN();
