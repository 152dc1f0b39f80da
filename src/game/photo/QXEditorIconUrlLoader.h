#pragma once
#include "render/material/ZKRTexture.h"
#include "ui/IZKGUIURLImageLoader.h"

class IQXImageContainer;

// "img://editor/<index>": the editor's icon at the index (a negative index is icon 0), null when it
// is not made yet, the missing-texture placeholder when the index is not a number of 32 bits.
class QXEditorIconUrlLoader final : public IZKGUIURLImageLoader
{
public:
    QXEditorIconUrlLoader(IQXImageContainer const& icons, ZKURefCountedPtr<ZKRTexture> placeholder)
        : mIcons(icons), mPlaceholder(placeholder)
    {
    }

    ZKStringToken const& getType() const override { return mType; }
    ZKURefCountedPtr<ZKRTexture> loadUrl(std::vector<ZKString> const& parts) override;

private:
    IQXImageContainer const& mIcons;
    ZKURefCountedPtr<ZKRTexture> mPlaceholder;
    ZKStringToken const mType{"editor"};
};
