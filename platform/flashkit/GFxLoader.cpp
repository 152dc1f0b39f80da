/*
 * Turns a file name into a movie definition: it builds the URL, reads the whole file through the
 * opener and parses it as a glyph file or a movie, depending on its first four bytes. CreateMovie
 * then loads an image for each bitmap element, while GetMovieInfo stops before that. The services
 * come from mStates, so the host sets its states before loading. An unreadable or corrupt file is
 * reported and gives no movie; a bitmap without an image is reported too, but leaves only a null
 * entry in the list.
 */
#include "flashkit/GFxLoader.h"

#include "flashkit/GFile.h"
#include "flashkit/GFxFileOpener.h"
#include "flashkit/GFxImageCreator.h"
#include "flashkit/GFxImageLoader.h"
#include "flashkit/GFxLog.h"
#include "flashkit/GFxMovieFormat.h"
#include "flashkit/GFxURLBuilder.h"

#include <algorithm>
#include <cstdio>

bool GFxLoader::GetMovieInfo(char const* file, GFxMovieInfo* info, bool, unsigned)
{
    std::string url;
    GPtr<GFxGlyphFont> font;
    // Loading comes before the null test on info, so a bad file is reported even when the caller
    // passes no info.
    std::shared_ptr<GFxMovieData const> const data = LoadData(file, url, font);
    if (!data || info == nullptr)
    {
        return false;
    }
    // A temporary definition with no images is enough, since the info holds only stage size and
    // timing.
    GFxMovieDef(url, data, {}, mStates).GetMovieInfo(*info);
    return true;
}

GPtr<GFxMovieDef> GFxLoader::CreateMovie(char const* file, unsigned)
{
    std::string url;
    GPtr<GFxGlyphFont> font;
    std::shared_ptr<GFxMovieData const> const data = LoadData(file, url, font);
    if (!data)
    {
        return GPtr<GFxMovieDef>();
    }
    GPtr<GFxMovieDef> def = GPtr<GFxMovieDef>::Adopt(new GFxMovieDef(url, data, LoadImages(*data, url), mStates));
    // Null for an ordinary movie, as LoadData sets the font only for glyph files.
    def->SetGlyphFont(font.GetPtr());
    return def;
}

std::string GFxLoader::BuildURL(std::string const& file, std::string const& parentPath, int use) const
{
    GFxURLBuilder::LocationInfo location;
    location.Use = static_cast<GFxURLBuilder::FileUse>(use);
    location.FileName = file;
    location.ParentPath = parentPath;
    std::string url;
    if (auto* const builder = mStates.Get<GFxURLBuilder>(GFxState::State_URLBuilder))
    {
        builder->BuildURL(&url, location);
    }
    else
    {
        GFxURLBuilder().BuildURL(&url, location);
    }
    return url;
}

bool GFxLoader::ReadFile(std::string const& url, std::vector<std::uint8_t>& bytes, std::string& why) const
{
    auto* const opener = mStates.Get<GFxFileOpener>(GFxState::State_FileOpener);
    if (opener == nullptr)
    {
        why = "no file opener";
        return false;
    }
    // Adopt takes over the reference the opener returns, so each return below releases the file.
    GPtr<GFile> const file = GPtr<GFile>::Adopt(opener->OpenFileEx(url.c_str()));
    if (!file || !file->IsValid())
    {
        why = "the file cannot be opened";
        return false;
    }
    std::int64_t const length = file->LGetLength();
    // The limit of 16777216 bytes also keeps the casts to int below in range.
    if (length < 0 || length > kMaxFileBytes)
    {
        why = "the file's size is out of range";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    // An empty file counts as read without a call, since an empty vector may have no buffer. The
    // movie parser then refuses it for ending early.
    int const read = length == 0 ? 0 : file->Read(bytes.data(), static_cast<int>(length));
    if (read != static_cast<int>(length))
    {
        why = "the file cannot be read whole";
        return false;
    }
    return true;
}

std::shared_ptr<GFxMovieData const> GFxLoader::LoadData(char const* file, std::string& url,
                                                        GPtr<GFxGlyphFont>& font)
{
    std::string const name = file != nullptr ? file : "";
    url = BuildURL(name, std::string(), GFxURLBuilder::File_Regular);
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadFile(url, bytes, why))
    {
        Report("GFx: cannot load movie \"%s\": %s\n", name, why);
        return nullptr;
    }
    auto data = std::make_shared<GFxMovieData>();
    // The size test keeps the comparison inside files shorter than four bytes.
    if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "ZGLF"))
    {
        font = GPtr<GFxGlyphFont>::Adopt(new GFxGlyphFont);
        if (!font->Read(bytes.data(), bytes.size(), why))
        {
            Report("GFx: glyph file \"%s\" is corrupt: %s\n", name, why);
            // Drops the half-read font, so the caller never sees one without its movie data.
            font = GPtr<GFxGlyphFont>();
            return nullptr;
        }
        // The stage is given a size of 1 by 1; the defaults of GFxMovieData supply the single
        // frame and the empty element list.
        data->width = data->height = 1;
        return data;
    }
    if (!GFxMovieFormat::Read(bytes.data(), bytes.size(), *data, why))
    {
        Report("GFx: movie \"%s\" is corrupt: %s\n", name, why);
        return nullptr;
    }
    return data;
}

std::vector<GPtr<GImageInfoBase>> GFxLoader::LoadImages(GFxMovieData const& data, std::string const& url) const
{
    // The path keeps its last slash: "ui/hud/main.gfx" gives "ui/hud/". A URL without a slash
    // gives an empty path.
    std::size_t const slash = url.find_last_of("/\\");
    std::string const parentPath = slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
    std::vector<GPtr<GImageInfoBase>> images;
    LoadImages(data.elements, parentPath, images);
    return images;
}

void GFxLoader::LoadImages(std::vector<GFxMovieElement> const& elements, std::string const& parentPath,
                           std::vector<GPtr<GImageInfoBase>>& images) const
{
    // Walks the tree depth first, parents before children. A bitmap whose image failed still adds
    // a null entry, so the n-th entry belongs to the n-th bitmap, the index that
    // GFxMovieDef::GetBitmapImage takes.
    for (GFxMovieElement const& element : elements)
    {
        if (element.kind == GFxMovieElement::Kind_Bitmap)
        {
            images.push_back(GPtr<GImageInfoBase>::Adopt(LoadImage(element, parentPath)));
        }
        LoadImages(element.children, parentPath, images);
    }
}

GImageInfoBase* GFxLoader::LoadImage(GFxMovieElement const& element, std::string const& parentPath) const
{
    std::string const& name = element.bitmap;
    // Searching backwards from position 0 tests the prefix only, so "img:" further inside a name
    // does not match.
    if (name.rfind("img:", 0) == 0)
    {
        auto* const loader = mStates.Get<GFxImageLoader>(GFxState::State_ImageLoader);
        GImageInfoBase* const image = loader != nullptr ? loader->LoadImage(name.c_str()) : nullptr;
        if (image == nullptr)
        {
            Report("GFx: bitmap \"%s\": %s\n", name, "no image loader serves it");
        }
        return image;
    }
    std::string const url = BuildURL(name, parentPath, GFxURLBuilder::File_ImageImport);
    auto* const creator = mStates.Get<GFxImageCreator>(GFxState::State_ImageCreator);
    GFxImageCreator::ImageCreateInfo info;
    info.Type = GFxImageCreator::Input_File;
    // Points into url, which must therefore outlive the CreateImage call.
    info.pFileName = url.c_str();
    // The casts drop fractions: a width of 63.9 asks for 63.
    info.TargetWidth = static_cast<int>(element.width);
    info.TargetHeight = static_cast<int>(element.height);
    GImageInfoBase* const created = creator != nullptr ? creator->CreateImage(info) : nullptr;
    if (created == nullptr)
    {
        Report("GFx: bitmap \"%s\": %s\n", name,
               creator == nullptr ? "no image creator" : "the image creator made no image of it");
    }
    return created;
}

// The format must hold exactly two %s, the file first and the reason second, since both branches
// pass these two strings.
void GFxLoader::Report(char const* format, std::string const& file, std::string const& why) const
{
    if (auto* const log = mStates.Get<GFxLog>(GFxState::State_Log))
    {
        log->LogMessageByType(GFxLog::Log_Error, format, file.c_str(), why.c_str());
    }
    else
    {
        std::fprintf(stderr, format, file.c_str(), why.c_str());
    }
}
