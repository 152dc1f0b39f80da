#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"
#include "flashkit/GFxImageCreator.h"
#include "render/material/ZKRMissingTexture.h"

#include <optional>
#include <vector>

class IRALDevice;
class IZKPropertyMap;
class IZKUResourceManager;

// The kit's image creator on the engine: bitmaps exported beside their movies come from the
// engine's texture resources, the missing texture standing in for one that is not there. It also
// remembers the common movies the file opener opened (names without extension): their bitmaps are
// shared by every movie and live in the common directory.
class ZKGFxImageCreator : public GFxImageCreator
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);

    // The common directory is the setting "CommonFlashResourceDirectory".
    ZKGFxImageCreator(IZKUResourceManager const& resources, IRALDevice& device, IZKPropertyMap const& settings);

    // Image files as engine textures; everything else as the kit makes it.
    GImageInfoBase* CreateImage(ImageCreateInfo const& info) override;

    // Records name with its extension cut.
    void addNewCommonInputBaseFile(ZKUnicodeString const& name);
    bool isCommonInputBaseFile(ZKUnicodeString const& name) const;

private:
    // The common movie of that name (its folder aside); null when none is.
    ZKUnicodeString const* findCommonMovie(ZKUnicodeString const& movie) const;

    IZKUResourceManager const& mResources;
    IRALDevice& mDevice;
    // Made when a bitmap first misses.
    std::optional<ZKRMissingTexture> mMissingTexture;
    ZKUnicodeString mCommonDirectory;
    std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketUI>> mCommonFiles;
};
