/*
 * Finds the engine texture for a bitmap that a movie names by file. The name loses its extension,
 * and when the part before its last underscore matches a recorded common movie, the path is
 * rebuilt under the common directory. The file opener fills that record, so a common movie has to
 * be opened before its bitmaps are asked for.
 */
#include "ui/ZKGFxImageCreator.h"

#include "core/file/ZKUResourceName.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKUResourceManager.h"
#include "ui/ZKGFxImageInfo.h"

#include "console/OS.h"

#include <algorithm>

ZKGFxImageCreator::ZKGFxImageCreator(IZKUResourceManager const& resources, IRALDevice& device,
                                     IZKPropertyMap const& settings)
    : mResources(resources), mDevice(device),
      mCommonDirectory(settings.getUnicodeString(kCommonFlashResourceDirectoryToken))
{
}

GImageInfoBase* ZKGFxImageCreator::CreateImage(ImageCreateInfo const& info)
{
    if (info.Type != Input_File || info.pFileName == nullptr)
    {
        return GFxImageCreator::CreateImage(info);
    }
    ZKUnicodeString path;
    path.appendBytes(info.pFileName);
    long const dot = path.rfind(u'.', 0);
    if (dot >= 0)
    {
        path = path.substr(0, static_cast<unsigned long>(dot));
    }
    long const slash = path.rfind(u'/', 0);
    ZKUnicodeString const base = slash < 0 ? path : path.substr(static_cast<unsigned long>(slash + 1), path.length());
    // Once "menus/hud.gfx" is recorded, "hud_I1.tga" is cut to "hud_I1", its movie part "hud"
    // matches, and the path becomes the common directory followed by "menus/hud_I1". Only the last
    // underscore counts, so "main_menu_I2" belongs to "main_menu".
    long const underscore = base.rfind(u'_', 0);
    if (ZKUnicodeString const* const movie =
            findCommonMovie(underscore < 0 ? base : base.substr(0, static_cast<unsigned long>(underscore))))
    {
        // Under the common directory, in the movie's own folder there.
        long const folder = movie->rfind(u'/', 0);
        path = mCommonDirectory;
        path.append(folder < 0 ? ZKUnicodeString() : movie->substr(0, static_cast<unsigned long>(folder + 1)));
        path.append(base);
    }
    ZKURefCountedPtr<IZKRTexture> texture =
        mResources.loadTyped<IZKRTexture>(ZKUResourceName(path), true, IZKRTexture::getStaticResourceType());
    if (!texture && !info.StandInForMissing)
    {
        OSReport("The movie image %s is not on the disc; the image shown stays.\n", info.pFileName);
        return nullptr;
    }
    if (!texture)
    {
        OSReport("The movie bitmap %s is not on the disc; the missing texture stands in.\n", info.pFileName);
        if (!mMissingTexture)
        {
            mMissingTexture.emplace(mDevice);
        }
        texture = mMissingTexture->getTexture();
    }
    // Negative targets become 0, which ZKGFxImageInfo takes as the texture's own size.
    return new ZKGFxImageInfo(texture, static_cast<unsigned>(std::max(info.TargetWidth, 0)),
                              static_cast<unsigned>(std::max(info.TargetHeight, 0)));
}

void ZKGFxImageCreator::addNewCommonInputBaseFile(ZKUnicodeString const& name)
{
    long const dot = name.rfind(u'.', 0);
    ZKUnicodeString base = dot < 0 ? name : name.substr(0, static_cast<unsigned long>(dot));
    // A movie that is opened again keeps its single entry.
    if (!isCommonInputBaseFile(base))
    {
        mCommonFiles.push_back(base);
    }
}

bool ZKGFxImageCreator::isCommonInputBaseFile(ZKUnicodeString const& name) const
{
    return std::find(mCommonFiles.begin(), mCommonFiles.end(), name) != mCommonFiles.end();
}

// Compares names without their folders and returns the first match in the order of recording: of
// "a/hud" and "b/hud", the one opened first wins. The pointer leads into mCommonFiles, so it holds
// only until another name is added.
ZKUnicodeString const* ZKGFxImageCreator::findCommonMovie(ZKUnicodeString const& movie) const
{
    for (ZKUnicodeString const& file : mCommonFiles)
    {
        long const folder = file.rfind(u'/', 0);
        if ((folder < 0 ? file : file.substr(static_cast<unsigned long>(folder + 1), file.length())) == movie)
        {
            return &file;
        }
    }
    return nullptr;
}
