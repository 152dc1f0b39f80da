/*
 * Reads the favourite flag and label into a new ZKPhotoInfo and hands that to the builder; without
 * memory for it, nothing is read and the builder is not called.
 */
#include "resource/ZKAPhotoInfoLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/IZKPhotoBuilder.h"
#include "resource/IZKStreamReader.h"
#include "resource/ZKPhotoInfo.h"

void ZKAPhotoInfoLoader::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry&, unsigned int, unsigned int)
{
    auto* const info = new (kAllocBucketGeneral) ZKPhotoInfo();
    if (info == nullptr)
    {
        return;
    }
    // The flag is stored ahead of the label, so swapping the reads would garble both.
    info->setFavorite(reader.readBool());
    ZKUnicodeString label;
    reader.readUnicodeString(label);
    info->setLabel(label);
    mBuilder.setInfo(info);
}
