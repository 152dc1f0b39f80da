/*
 * Resolves an editor image URL, already split into parts, to a picture held by the icon container.
 */
#include "game/photo/QXEditorIconUrlLoader.h"

#include "game/photo/IQXImageContainer.h"
#include "game/photo/QXImageUrlNumber.h"
#include "render/material/ZKRTexture.h"

ZKURefCountedPtr<ZKRTexture> QXEditorIconUrlLoader::loadUrl(std::vector<ZKString> const& parts)
{
    // The index is the third part, so a shorter URL has nothing to parse.
    if (parts.size() < 3)
    {
        return nullptr;
    }
    unsigned int index = 0;
    if (!QXImageUrlNumber::parseId(parts[2], index))
    {
        return mPlaceholder;
    }
    return mIcons.getImage(index);
}
