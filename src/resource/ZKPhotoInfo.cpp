/*
 * Writes the favourite flag before the label, an order that readers of the block must follow.
 */
#include "resource/ZKPhotoInfo.h"

#include "resource/IZKStreamWriter.h"

void ZKPhotoInfo::save(IZKStreamWriter& writer)
{
    writer.writeBool(mFavorite);
    writer.writeUnicodeString(mLabel);
}

void ZKPhotoInfo::setLabel(ZKUnicodeString const& label)
{
    if (&label != &mLabel)
    {
        mLabel = label;
    }
}
