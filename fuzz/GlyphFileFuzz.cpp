// Reads the bytes as a glyph file and, when they read, draws a line of text with every glyph (and
// one the atlas lacks) through a renderer that draws nothing.
#include "flashkit/GFxFontLib.h"
#include "flashkit/GFxGlyphFont.h"
#include "flashkit/GFxLoader.h"
#include "flashkit/GFxLog.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxRenderConfig.h"
#include "platform/flashkit/FlashKitFixture.h"

#include <cstdint>
#include <string>

namespace
{
// The input bytes become a glyph font, and that font then drives a one-element movie built in
// memory. The text of the movie is made from the font's own glyph codes, the movie is turned into
// bytes under the name "movie", and the loader opens it through a memory opener with the font
// library set as state. Bytes that fail to read as a font end the run before any movie is built.
// Log messages are dropped.
class GlyphFileFuzzLog : public GFxLog
{
public:
    void LogMessageVarg(LogMessageType, char const*, std::va_list) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    GPtr<GFxGlyphFont> const font = GPtr<GFxGlyphFont>::Adopt(new GFxGlyphFont);
    std::string why;
    if (!font->Read(data, size, why))
    {
        return 0;
    }
    GFxMovieData movie;
    movie.width = movie.height = 64;
    GFxMovieElement text = FlashKitElement(GFxMovieElement::Kind_Text, "text", 0, 0, 32, 32);
    text.fontSize = 12;
    text.wrap = true;
    for (GFxGlyphFont::Glyph const& glyph : font->Glyphs)
    {
        // The text holds narrow characters, so codes from 128 up are replaced by a space: code 65
        // adds "A", code 233 adds " ".
        text.text += static_cast<char>(glyph.code < 128 ? glyph.code : ' ');
    }
    // Added whatever the font holds, so even a font without glyphs gives a text that isn't empty.
    text.text += "\x7F\n";
    movie.elements = {text};
    GPtr<FlashKitMemoryOpener> const opener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    opener->files["movie"] = FlashKitBytes(movie);
    GPtr<GlyphFileFuzzLog> const log = GPtr<GlyphFileFuzzLog>::Adopt(new GlyphFileFuzzLog);
    GPtr<GFxFontLib> const fonts = GPtr<GFxFontLib>::Adopt(new GFxFontLib);
    fonts->AddGlyphFont(font.GetPtr());
    GPtr<FlashKitRecordingRenderer> const renderer =
        GPtr<FlashKitRecordingRenderer>::Adopt(new FlashKitRecordingRenderer);
    GPtr<GFxRenderConfig> const config = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(renderer.GetPtr()));
    GFxLoader loader;
    // The states go in before CreateMovie, which is given only the name "movie" and needs the
    // opener to find its bytes.
    loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
    loader.SetState(GFxState::State_Log, log.GetPtr());
    loader.SetState(GFxState::State_FontLib, fonts.GetPtr());
    loader.SetState(GFxState::State_RenderConfig, config.GetPtr());
    if (GPtr<GFxMovieDef> const def = loader.CreateMovie("movie"))
    {
        def->CreateInstance(true)->Display();
    }
    return 0;
}
