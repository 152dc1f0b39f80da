#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class ZKRTexture;

// A game service that makes textures for "img:/type/..." URLs of movies.
class IZKGUIURLImageLoader
{
public:
    virtual ~IZKGUIURLImageLoader() = default;
    // The loader's name in URLs.
    virtual ZKStringToken const& getType() const = 0;
    // parts: the URL's non-empty parts, "img:" and the type included. Empty when they name nothing.
    virtual ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const& parts) = 0;
};
