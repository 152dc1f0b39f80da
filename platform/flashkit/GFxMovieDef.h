#pragma once
#include "flashkit/GFxGlyphFont.h"
#include "flashkit/GFxMovieData.h"
#include "flashkit/GFxMovieInfo.h"
#include "flashkit/GFxStateBag.h"
#include "flashkit/GImageInfoBase.h"

#include <memory>
#include <string>
#include <vector>

class GFxMovieView;

// A loaded movie file: its elements, functions and images, shared by every view made of it.
class GFxMovieDef : public GRefCountBase
{
public:
    // The bitmaps' images in element order (null where none could be had).
    GFxMovieDef(std::string fileURL, std::shared_ptr<GFxMovieData const> data,
                std::vector<GPtr<GImageInfoBase>> images, GFxStateBag const& loaderStates);

    char const* GetFileURL() const { return mFileURL.c_str(); }
    float GetWidth() const { return static_cast<float>(mData->width); }
    float GetHeight() const { return static_cast<float>(mData->height); }
    float GetFrameRate() const { return static_cast<float>(mData->frameRate); }
    unsigned GetFrameCount() const { return mData->frameCount; }
    void GetMovieInfo(GFxMovieInfo& info) const;

    void SetState(GFxState::StateType type, GFxState* state) { mStates.SetState(type, state); }
    GFxState* GetState(GFxState::StateType type) const { return mStates.GetState(type); }

    // A new view of this movie, with one reference for the caller.
    GPtr<GFxMovieView> CreateInstance(bool initFirstFrame = true);

    GFxMovieData const& GetData() const { return *mData; }
    GImageInfoBase* GetBitmapImage(unsigned index) const;
    GFxStateBag const& GetStates() const { return mStates; }
    // The font of a glyph file loaded as a movie; null for other movies.
    void SetGlyphFont(GFxGlyphFont* font) { mGlyphFont = GPtr<GFxGlyphFont>(font); }
    GFxGlyphFont* GetGlyphFont() const { return mGlyphFont.GetPtr(); }

private:
    std::string mFileURL;
    std::shared_ptr<GFxMovieData const> mData;
    std::vector<GPtr<GImageInfoBase>> mImages;
    GFxStateBag mStates;
    GPtr<GFxGlyphFont> mGlyphFont;
};
