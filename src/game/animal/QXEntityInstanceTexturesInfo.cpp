#include "game/animal/QXEntityInstanceTexturesInfo.h"

void QXEntityInstanceTexturesInfo::addTexture(ZKURefCountedPtr<ZKRTexture> const& texture,
                                              std::vector<ZKUResourceName> const& names)
{
    mTextures.push_back(texture);
    for (ZKUResourceName const& name : names)
    {
        mByName[name] = texture;
    }
}

ZKURefCountedPtr<ZKRTexture>
QXEntityInstanceTexturesInfo::findTexture(ZKUResourceName const& materialName) const
{
    // Material resources carry the extension, the names they are filed under do not. A name of any
    // length is looked up whole: one that is filed nowhere falls back to the default.
    ZKUnicodeString text = materialName.getStr();
    long const extension = text.find(ZKUnicodeString(u".zkmat"), 0, true);
    if (extension >= 0)
    {
        text = text.substr(0, static_cast<unsigned long>(extension));
    }
    auto const found = mByName.find(ZKUResourceName(text));
    if (found != mByName.end())
    {
        return found->second;
    }
    if (mTextures.empty())
    {
        return nullptr;
    }
    return mTextures[mDefaultIndex < mTextures.size() ? mDefaultIndex : 0];
}
