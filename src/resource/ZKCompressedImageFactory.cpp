/*
 * Wraps a data buffer in a new picture, which holds references to both decompressors.
 */
#include "resource/ZKCompressedImageFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKCompressedPhotoImage.h"

IZKPhotoImage* ZKCompressedImageFactory::createImage(IZKDataBuffer* data) const
{
    return new (kAllocBucketGeneral) ZKCompressedPhotoImage(data, mTextures, mImages);
}
