// Glyph files read back as written and refuse truncated or inconsistent bytes; text fields draw one
// quad per glyph from the font's atlas, aligned in their box, with a missing character drawn as
// the box glyph and reported once.
#include "platform/flashkit/FlashKitFixture.h"

#include "flashkit/GFxFontLib.h"
#include "flashkit/GFxGlyphFont.h"
#include "flashkit/GFxRenderConfig.h"

#include <gtest/gtest.h>

namespace
{
// Codes 0 (the box), ' ' and 'A' on an 8 x 4 atlas; advances 4, 3 and 5 at 8 pixels.
std::vector<std::uint8_t> glyphFontSample()
{
    GFxGlyphFont font;
    font.PixelSize = 8;
    font.Ascent = 6;
    font.LineHeight = 9;
    font.AtlasWidth = 8;
    font.AtlasHeight = 4;
    // Each glyph gives its code, place and size in the atlas, left offset, height above the
    // baseline and advance. Codes must rise, or the reader refuses the file. The space has no area
    // but still moves the pen by 3.
    font.Glyphs = {{0, 0, 0, 2, 4, 0, 4, 4}, {' ', 0, 0, 0, 0, 0, 0, 3}, {'A', 2, 0, 4, 4, 1, 4, 5}};
    // One byte for each pixel of the 8 x 4 atlas.
    font.Atlas.assign(32, 0);
    // Lights the top left pixel of 'A', whose area starts at 2,0.
    font.Atlas[2] = 255;
    return font.Write();
}

TEST(GFxGlyphFontTest, AGlyphFileReadsBackAndEveryTruncationOrInconsistencyFails)
{
    std::vector<std::uint8_t> const bytes = glyphFontSample();
    GFxGlyphFont read;
    std::string why;
    ASSERT_TRUE(read.Read(bytes.data(), bytes.size(), why)) << why;
    // Equal bytes after a second write show that nothing stored was lost in reading.
    EXPECT_EQ(read.Write(), bytes);
    ASSERT_NE(read.Find('A'), nullptr);
    EXPECT_EQ(read.Find('A')->advance, 5);
    EXPECT_EQ(read.Find('B'), nullptr);
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        EXPECT_FALSE(GFxGlyphFont().Read(bytes.data(), size, why)) << size;
    }
    // Every field of a record takes two bytes. Byte 7 of the third record is the low byte of the
    // width of 'A': 2 + 9 = 11 goes beyond the 8 pixels of the atlas. Byte 1 of the second record
    // changes the space into 'B', which then stands before 'A'.
    struct Corruption
    {
        std::size_t at;
        std::uint8_t value;
        char const* why;
    };
    // Glyph records start at byte 20, 16 bytes each: code, x, y, width, height, ...
    for (Corruption const c : {Corruption{0, 'X', "not a glyph file"}, Corruption{5, 2, "unknown version"},
                               Corruption{13, 0, "sizes out of range"}, Corruption{20 + 32 + 7, 9, "outside"},
                               Corruption{20 + 16 + 1, 'B', "out of order"}})
    {
        std::vector<std::uint8_t> corrupt = bytes;
        corrupt[c.at] = c.value;
        EXPECT_FALSE(GFxGlyphFont().Read(corrupt.data(), corrupt.size(), why)) << c.at;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

class GlyphFontTestTexture : public GTexture
{
public:
    int GetWidth() const override { return 8; }
    int GetHeight() const override { return 4; }
    bool InitTexture(GImage* image, int, int) override
    {
        // Counted before the check, so a refused image counts as an attempt too.
        made += 1;
        return image != nullptr && image->Format == GImage::Image_A_8 && image->Data.size() == 32;
    }
    int made = 0;
};

class GlyphFontTestRenderer : public FlashKitRecordingRenderer
{
public:
    GTexture* CreateTexture() override
    {
        // Gives the returned pointer a reference of its own beside the member's, so the texture
        // stays alive for the checks when the receiver releases it.
        texture->AddRef();
        return texture.GetPtr();
    }
    void DrawBitmaps(BitmapDesc const* list, int, int start, int count, GTexture const* used,
                     GMatrix2D const&) override
    {
        EXPECT_EQ(used, texture.GetPtr());
        // Replaces the quads of the call before, so after two displays only the latest batch is
        // held. The range begins at the start index, not at the head of the list.
        quads.assign(list + start, list + start + count);
    }
    GPtr<GlyphFontTestTexture> texture = GPtr<GlyphFontTestTexture>::Adopt(new GlyphFontTestTexture);
    std::vector<BitmapDesc> quads;
};

TEST(GFxGlyphFontTest, TextDrawsOneQuadPerGlyphAlignedWithMissingCharactersAsTheBox)
{
    GFxMovieData movie;
    movie.width = 100;
    movie.height = 100;
    GFxMovieElement text = FlashKitElement(GFxMovieElement::Kind_Text, "label", 0, 0, 40, 20);
    // Twice the 8 pixels the font was made at, so all its measures are doubled.
    text.fontSize = 16;
    text.align = GFxMovieElement::Align_Right;
    // The sample font has no 'B', so this character tests the fallback to the glyph with code 0.
    text.text = "A B";
    movie.elements = {text};
    GPtr<FlashKitMemoryOpener> const opener = GPtr<FlashKitMemoryOpener>::Adopt(new FlashKitMemoryOpener);
    opener->files["menu.zuim"] = FlashKitBytes(movie);
    opener->files["font.zglf"] = glyphFontSample();
    GPtr<FlashKitRecordingLog> const log = GPtr<FlashKitRecordingLog>::Adopt(new FlashKitRecordingLog);
    GFxLoader loader;
    loader.SetState(GFxState::State_FileOpener, opener.GetPtr());
    loader.SetState(GFxState::State_Log, log.GetPtr());
    GPtr<GFxFontLib> const fonts = GPtr<GFxFontLib>::Adopt(new GFxFontLib);
    // A glyph file loads as a movie whose font AddFontsFrom installs.
    GPtr<GFxMovieDef> const glyphMovie = loader.CreateMovie("font.zglf");
    ASSERT_TRUE(glyphMovie);
    fonts->AddFontsFrom(glyphMovie.GetPtr());
    ASSERT_NE(fonts->GetGlyphFont(0), nullptr);
    opener->files["broken.zglf"] = glyphFontSample();
    // Glyph records start at byte 20 and take 16 bytes each, so 30 bytes end in the middle of the
    // first one.
    opener->files["broken.zglf"].resize(30);
    EXPECT_FALSE(loader.CreateMovie("broken.zglf"));
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].find("broken.zglf"), std::string::npos);
    // Set once the library holds its font and before the movie with the text is loaded.
    loader.SetState(GFxState::State_FontLib, fonts.GetPtr());

    GPtr<GlyphFontTestRenderer> const renderer = GPtr<GlyphFontTestRenderer>::Adopt(new GlyphFontTestRenderer);
    GPtr<GFxRenderConfig> const config = GPtr<GFxRenderConfig>::Adopt(new GFxRenderConfig(renderer.GetPtr()));
    GPtr<GFxMovieView> const view = loader.CreateMovie("menu.zuim")->CreateInstance(true);
    view->SetState(GFxState::State_RenderConfig, config.GetPtr());
    view->Display();
    // The second display shows that neither the texture nor the report of the missing character is
    // made again.
    view->Display();
    EXPECT_EQ(renderer->texture->made, 1) << "the atlas becomes a texture once";

    // At twice the baked size: "A" 10, " " 6, "B" as the box 8 wide = 24, right-aligned in 40.
    ASSERT_EQ(renderer->quads.size(), 2u);
    GRenderer::BitmapDesc const& a = renderer->quads[0];
    // The text starts at 40 - 24 = 16, and the left offset of 1 doubles to 2.
    EXPECT_FLOAT_EQ(a.Coords.Left, 16.0f + 2.0f);
    // The baseline is at 6 * 2 = 12, and the glyph rises 4 * 2 = 8 above it.
    EXPECT_FLOAT_EQ(a.Coords.Top, 12.0f - 8.0f);
    EXPECT_FLOAT_EQ(a.Coords.Right, 18.0f + 8.0f);
    // 'A' covers pixels 2 to 6 of the 8 across the atlas.
    EXPECT_FLOAT_EQ(a.TextureCoords.Left, 2.0f / 8.0f);
    EXPECT_FLOAT_EQ(a.TextureCoords.Right, 6.0f / 8.0f);
    GRenderer::BitmapDesc const& box = renderer->quads[1];
    EXPECT_FLOAT_EQ(box.Coords.Left, 16.0f + 10.0f + 6.0f);
    EXPECT_FLOAT_EQ(box.TextureCoords.Left, 0.0f);
    // The first line is still the one about the broken font file.
    ASSERT_EQ(log->lines.size(), 2u) << "the missing character is reported once";
    EXPECT_NE(log->lines[1].find("U+0042"), std::string::npos) << log->lines[1];
}
} // namespace
