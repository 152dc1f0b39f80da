/*
 * Saves a photo as its id followed by the picture and information blocks, and passes texture and
 * file requests on to the picture.
 */
#include "resource/ZKAPhoto.h"

#include "render/material/IZKRTexture.h"
#include "resource/IZKPhotoInfo.h"
#include "resource/IZKStreamWriter.h"

ZKAPhoto::~ZKAPhoto()
{
    delete mpImage;
    delete mpInfo;
}

void ZKAPhoto::save(IZKStreamWriter& writer)
{
    // The id is written bare, not as a block, so whoever reads the payload must take it before the
    // nested blocks.
    writer.writeUnsignedInt(mId);
    writer.writeBlock(*mpImage);
    writer.writeBlock(*mpInfo);
}

ZKURefCountedPtr<IZKRTexture> ZKAPhoto::getTexture()
{
    return mpImage->getTexture();
}

ZKURefCountedPtr<IZKRTexture> ZKAPhoto::getThumbnailTexture()
{
    return mpImage->getThumbnailTexture();
}

unsigned int ZKAPhoto::writeToFile(IZKUSynchronousFile& file)
{
    return mpImage->writeToFile(file);
}
