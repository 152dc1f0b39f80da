/*
 * Splits an image URL at its slashes, picks the loader registered for the second part and wraps
 * the texture that loader returns. The loaders sit in a vector sorted by type, and both adding and
 * looking up need that order for their binary search. A URL with the wrong shape, an unknown type
 * or no texture gives null.
 */
#include "ui/ZKGFxImageLoader.h"

#include "console/OS.h"
#include "core/string/ZKStringTokenizer.h"
#include "render/material/ZKRTexture.h"
#include "resource/ZKAResourceManager.h"
#include "ui/IZKGUIURLImageLoader.h"
#include "ui/ZKGFxImageInfo.h"

#include <algorithm>

namespace
{
bool ZKGFxImageLoaderLess(std::pair<ZKStringToken, IZKGUIURLImageLoader*> const& entry, ZKStringToken const& type)
{
    return entry.first < type;
}

// A part of a URL as a resource name must stay on the disc.
bool ZKGFxImageLoaderPartIsConfined(ZKString const& part)
{
    ZKUnicodeString name;
    name.appendBytes(part.c_str());
    return ZKAResourceManager::normalizeName(name);
}
} // namespace

ZKGFxImageLoader::~ZKGFxImageLoader()
{
    for (Entry const& entry : mLoaders)
    {
        delete entry.second;
    }
}

// The loader is deleted during the call when its type is already taken, so the caller must not use
// the pointer afterwards.
void ZKGFxImageLoader::addUrlImageLoader(IZKGUIURLImageLoader* loader)
{
    if (loader == nullptr)
    {
        return;
    }
    ZKStringToken const& type = loader->getType();
    auto const found = std::lower_bound(mLoaders.begin(), mLoaders.end(), type, ZKGFxImageLoaderLess);
    if (found != mLoaders.end() && found->first == type)
    {
        delete loader;
        return;
    }
    mLoaders.insert(found, Entry(type, loader));
}

GImageInfoBase* ZKGFxImageLoader::LoadImage(char const* url)
{
    if (url == nullptr || url[0] == '\0')
    {
        return nullptr;
    }
    ZKStringTokenizer::Tokens parts;
    ZKStringTokenizer().tokenizeWithoutEmpties(ZKString(url), '/', parts, false);
    if (parts.size() < 2 || !(parts[0] == "img:"))
    {
        return nullptr;
    }
    // "img:/icon/sword" splits into "img:", "icon" and "sword". The first two have to equal the
    // scheme and a registered type, so the check starts at index 2.
    for (std::size_t i = 2; i < parts.size(); ++i)
    {
        if (!ZKGFxImageLoaderPartIsConfined(parts[i]))
        {
            OSReport("The image URL %s leaves the disc; it is refused.\n", url);
            return nullptr;
        }
    }
    ZKStringToken const type(parts[1]);
    auto const found = std::lower_bound(mLoaders.begin(), mLoaders.end(), type, ZKGFxImageLoaderLess);
    // The search gives the first type not less than the one asked for, which may be a different
    // one.
    if (found == mLoaders.end() || !(found->first == type))
    {
        return nullptr;
    }
    std::vector<ZKString> const asked(parts.begin(), parts.end());
    ZKURefCountedPtr<ZKRTexture> texture = found->second->loadUrl(asked);
    if (!texture)
    {
        return nullptr;
    }
    return new ZKGFxImageInfo(std::move(texture), 0, 0);
}
