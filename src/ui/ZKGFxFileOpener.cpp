/*
 * Turns a URL from the kit into a resource name, loads that through the resource manager and wraps
 * the result in a ZKGFxFile. A common URL is moved to the common directory and also reported to
 * the image creator, which uses it to place that movie's bitmaps. The report is made while the
 * path is built, before the load is tried.
 */
#include "ui/ZKGFxFileOpener.h"

#include "core/file/ZKRawResource.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKGFxFile.h"
#include "ui/ZKGFxImageCreator.h"

ZKGFxFileOpener::ZKGFxFileOpener(IZKUResourceManager& resourceManager, IZKPropertyMap const& settings,
                                 ZKGFxImageCreator& imageCreator)
    : mResourceManager(resourceManager), mImageCreator(imageCreator),
      mCommonDirectory(settings.getUnicodeString(kCommonFlashResourceDirectoryToken))
{
    mCommonPrefix.set(u"common:");
}

ZKUnicodeString ZKGFxFileOpener::buildPath(char const* url)
{
    ZKUnicodeString wide;
    for (unsigned long i = 0; url[i] != '\0' && i < kMaxURLLength; ++i)
    {
        // Going through unsigned char stops bytes from 0x80 up from sign-extending: 0xE9 becomes
        // 0x00E9.
        wide.append(static_cast<char16_t>(static_cast<unsigned char>(url[i])));
    }
    long const prefix = wide.find(mCommonPrefix, 0, false);
    if (prefix < 0)
    {
        return wide;
    }
    // Text before the prefix is dropped and no separator is added: with the directory "shared/",
    // "Common:hud.gfx" gives "shared/hud.gfx".
    ZKUnicodeString const rest(wide.c_str() + prefix + mCommonPrefix.length());
    mImageCreator.addNewCommonInputBaseFile(rest);
    ZKUnicodeString path(mCommonDirectory);
    path.append(rest);
    return path;
}

GFile* ZKGFxFileOpener::OpenFile(char const* url)
{
    if (url == nullptr)
    {
        return nullptr;
    }
    ZKUnicodeString const path = buildPath(url);
    ZKURefCountedConstPtr<ZKRawResource> const resource =
        mResourceManager.loadTypedConst<ZKRawResource>(ZKUResourceName(path), true, kResourceTypeRaw);
    if (!resource)
    {
        return nullptr;
    }
    ZKString narrow;
    for (char16_t const* c = path.c_str(); *c != u'\0'; ++c)
    {
        narrow.append(static_cast<char>(*c));
    }
    return new ZKGFxFile(resource, narrow);
}
