#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"
#include "flashkit/GFxImageCreator.h"

#include <vector>

// The kit's image creator. It also remembers the common movies the file opener opened (names
// without extension), whose images are shared by every movie.
class ZKGFxImageCreator : public GFxImageCreator
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);

    // Textures for movie bitmaps are made by the renderer backend; until it is there, none.
    GImageInfoBase* CreateImage(ImageCreateInfo const&) override { return nullptr; }

    // Records name with its extension cut.
    void addNewCommonInputBaseFile(ZKUnicodeString const& name);
    bool isCommonInputBaseFile(ZKUnicodeString const& name) const;

private:
    std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketUI>> mCommonFiles;
};
