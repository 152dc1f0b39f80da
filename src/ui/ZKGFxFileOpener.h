#pragma once
#include "core/string/ZKUnicodeString.h"
#include "flashkit/GFxFileOpener.h"

class IZKPropertyMap;
class IZKUResourceManager;
class ZKGFxImageCreator;

// Opens the kit's files as raw resources of the resource manager, so movie names are confined to
// the disc like every resource name. A URL holding "common:" (any letter case) names a movie of the
// common directory: the text after the prefix, below "CommonFlashResourceDirectory".
class ZKGFxFileOpener : public GFxFileOpener
{
public:
    static constexpr unsigned long kMaxURLLength = 127;

    ZKGFxFileOpener(IZKUResourceManager& resourceManager, IZKPropertyMap const& settings,
                    ZKGFxImageCreator& imageCreator);

    // A new file, or null when the resource manager cannot load the name.
    GFile* OpenFile(char const* url) override;
    std::int64_t GetFileModifyTime(char const*) override { return 0; }

    // The resource name a URL opens.
    ZKUnicodeString buildPath(char const* url);

private:
    IZKUResourceManager& mResourceManager;
    ZKGFxImageCreator& mImageCreator;
    ZKUnicodeString mCommonDirectory;
    ZKUnicodeString mCommonPrefix;
};
