#pragma once
#include "render/material/ZKRTexture.h"
#include "ui/IZKGUIURLImageLoader.h"

// A URL image loader whose images come from a service the game does not have yet ("thumbnail",
// "photo", "editor"): it answers every URL with no texture, so movies show nothing there.
class QXPendingImageUrlLoader final : public IZKGUIURLImageLoader
{
public:
    explicit QXPendingImageUrlLoader(char const* type) : mType(type) {}
    ZKStringToken const& getType() const override { return mType; }
    ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const&) override { return nullptr; }

private:
    ZKStringToken mType;
};
