#pragma once
#include "core/memory/ZKAllocator.h"
#include "game/photo/IQXImageContainer.h"
#include "render/material/ZKRTexture.h"

#include <vector>

class IZKScreenShotGenerator;

// The animal editor's option pictures: one shot of the dressed animal per option of the grid shown.
class QXEditorIcons final : public IQXImageContainer
{
public:
    static constexpr int kIconSize = 128;
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    explicit QXEditorIcons(IZKScreenShotGenerator& screenShots) : mScreenShots(screenShots) {}

    // Drops every picture of the previous grid and makes room for count.
    void prepareFor(unsigned long count);
    // The current view, kIconSize square, at index (below the prepared count; ignored otherwise).
    void addCurrentAt(unsigned long index);
    ZKURefCountedPtr<ZKRTexture> getImage(unsigned long index) const override;
    bool hasImage(unsigned long index) const { return getImage(index) != nullptr; }
    void clear() { mIcons.clear(); }

private:
    IZKScreenShotGenerator& mScreenShots;
    std::vector<ZKURefCountedPtr<ZKRTexture>, ZKAllocator<ZKURefCountedPtr<ZKRTexture>, kAllocBucket>> mIcons;
};
