/*
 * Reads a byte count and that many bytes into a new buffer, has an image made from it and passes
 * that to the photo builder; the early returns leave the builder uncalled.
 */
#include "resource/ZKACompressedPhotoImageLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/IZKPhotoBuilder.h"
#include "resource/IZKStreamReader.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKCompressedImageFactory.h"

void ZKACompressedPhotoImageLoader::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&, unsigned int,
                                         unsigned int)
{
    unsigned int const size = reader.readUnsignedInt();
    // The count comes from the stream, so it is held against the rest of the block before memory
    // is requested.
    if (size > reader.getRemainingDataSize())
    {
        return;
    }
    auto* const data = new (kAllocBucketGeneral) ZKADataBuffer(size, kAllocBucketGeneral);
    // ZKADataBuffer reports size 0 when its bytes could not be allocated, which shows here as a
    // mismatch.
    if (data == nullptr || data->getSize() != size)
    {
        delete data;
        return;
    }
    reader.readBinaryNonSwizzled(data->getData(), size);
    mBuilder.setImage(mImages.createImage(data));
}
