// Loads the bytes as a user-interface movie through the kit's loader and plays what loaded: a few
// frames, every function with arguments, a press and release at the stage's centre, and a display
// through a renderer that draws nothing.
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxLog.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxRenderConfig.h"
#include "platform/flashkit/FlashKitFixture.h"

#include <cstdint>
#include <vector>

namespace
{
class UIMovieFuzzLog : public GFxLog
{
public:
    void LogMessageVarg(LogMessageType, char const*, std::va_list) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    GPtr<FlashKitMemoryOpener> const opener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    opener->files["movie"].assign(data, data + size);
    GPtr<UIMovieFuzzLog> const log = GPtr<UIMovieFuzzLog>::Adopt(new UIMovieFuzzLog);
    GPtr<FlashKitRecordingGame> const game = GPtr<FlashKitRecordingGame>::Adopt(new FlashKitRecordingGame);
    GPtr<FlashKitRecordingRenderer> const renderer =
        GPtr<FlashKitRecordingRenderer>::Adopt(new FlashKitRecordingRenderer);
    GPtr<GFxRenderConfig> const config = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(renderer.GetPtr()));
    GFxLoader loader;
    loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
    loader.SetState(GFxState::State_Log, log.GetPtr());
    loader.SetState(GFxState::State_RenderConfig, config.GetPtr());
    GPtr<GFxMovieDef> const def = loader.CreateMovie("movie");
    if (!def)
    {
        return 0;
    }
    GPtr<GFxMovieView> const view = def->CreateInstance(true);
    view->SetState(GFxState::State_ExternalInterface, game.GetPtr());
    view->Advance(0.1f, 2);
    GFxValue const args[] = {GFxValue(0.0), GFxValue("text"), GFxValue(true), GFxValue(u"wide")};
    for (GFxMovieFunction const& function : def->GetData().functions)
    {
        view->Invoke(function.name.c_str(), nullptr, args, 4);
    }
    float const x = def->GetWidth() / 2;
    float const y = def->GetHeight() / 2;
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseDown, 0, x, y));
    view->HandleEvent(GFxMouseEvent(GFxEvent::MouseUp, 0, x, y));
    view->Display();
    return 0;
}
