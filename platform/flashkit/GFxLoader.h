#pragma once
#include "flashkit/GFxGlyphFont.h"
#include "flashkit/GFxMovieDef.h"
#include "flashkit/GFxMovieInfo.h"
#include "flashkit/GFxStateBag.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Loads movie files through the host's URL builder and file opener, and their bitmaps through the
// host's image loader ("img:" URLs) or file opener and image creator. A file that cannot be read
// or is no valid movie gives no movie and one report naming it. A glyph file (docs/movie-ui-format.md)
// loads as a movie that carries its font, which the font library's AddFontsFrom installs.
class GFxLoader
{
public:
    // Movie and bitmap files larger than this are refused.
    static constexpr std::int64_t kMaxFileBytes = 16 << 20;

    void SetState(GFxState::StateType type, GFxState* state) { mStates.SetState(type, state); }
    GFxState* GetState(GFxState::StateType type) const { return mStates.GetState(type); }

    bool GetMovieInfo(char const* file, GFxMovieInfo* info, bool getTagCount = false, unsigned loadConstants = 0);
    GPtr<GFxMovieDef> CreateMovie(char const* file, unsigned loadConstants = 0);

private:
    std::string BuildURL(std::string const& file, std::string const& parentPath, int use) const;
    // The file's bytes; false with the reason when it cannot be read.
    bool ReadFile(std::string const& url, std::vector<std::uint8_t>& bytes, std::string& why) const;
    // A glyph file loads as a movie of one empty frame that carries its font (font).
    std::shared_ptr<GFxMovieData const> LoadData(char const* file, std::string& url, GPtr<GFxGlyphFont>& font);
    std::vector<GPtr<GImageInfoBase>> LoadImages(GFxMovieData const& data, std::string const& url) const;
    void LoadImages(std::vector<GFxMovieElement> const& elements, std::string const& parentPath,
                    std::vector<GPtr<GImageInfoBase>>& images) const;
    GImageInfoBase* LoadImage(GFxMovieElement const& element, std::string const& parentPath) const;
    void Report(char const* format, std::string const& file, std::string const& why) const;

    GFxStateBag mStates;
};
