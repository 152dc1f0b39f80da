/*
 * Serves a compressed picture from the buffer it owns: as textures, as a saved block or as a plain
 * file. Each request wraps the buffer in a new input, so none depends on how far an earlier one
 * read.
 */
#include "resource/ZKCompressedPhotoImage.h"

#include "core/file/IZKUSynchronousFile.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKDataBuffer.h"
#include "resource/IZKImageDecompressor.h"
#include "resource/IZKStreamWriter.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/ZKNullImageProxy.h"
#include "resource/ZKSimpleBufferedInput.h"

ZKCompressedPhotoImage::~ZKCompressedPhotoImage()
{
    delete mpData;
}

void ZKCompressedPhotoImage::save(IZKStreamWriter& writer)
{
    // The size goes first, because the raw bytes after it carry no end mark for a loader.
    writer.writeUnsignedInt(mpData->getSize());
    writer.writeBinaryNonSwizzled(mpData->getData(), mpData->getSize());
}

ZKURefCountedPtr<IZKRTexture> ZKCompressedPhotoImage::getTexture()
{
    ZKSimpleBufferedInput input(*mpData);
    return mTextures.createTexture(input, 1);
}

ZKURefCountedPtr<IZKRTexture> ZKCompressedPhotoImage::getThumbnailTexture()
{
    ZKSimpleBufferedInput input(*mpData);
    return mTextures.createTexture(input, 2);
}

unsigned int ZKCompressedPhotoImage::writeToFile(IZKUSynchronousFile& file)
{
    ZKSimpleBufferedInput input(*mpData);
    ZKNullImageProxy measure;
    // Decoding into a null image serves only to learn how many bytes the stream takes up, so the
    // unused tail of the buffer stays out of the file.
    unsigned int const length = mImages.decompressImage(input, measure);
    return file.write(mpData->getData(), length);
}
