/*
 * Sets the id on the shared builder, reads the nested blocks, then builds the photo and hands it
 * on.
 */
#include "resource/ZKAPhotoLoader.h"

#include "resource/IZKNewPhotoHandler.h"
#include "resource/IZKPhoto.h"
#include "resource/IZKPhotoBuilder.h"
#include "resource/IZKStreamReader.h"

void ZKAPhotoLoader::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry,
                          unsigned int fileVersion, unsigned int)
{
    mBuilder.setId(reader.readUnsignedInt());
    reader.readAllBlocks(registry, fileVersion);
    IZKPhoto* const photo = mBuilder.buildPhoto();
    // Checked only after building, so a photo built from corrupt data has to be deleted here.
    if (reader.isCorrupt())
    {
        delete photo;
        return;
    }
    if (photo != nullptr)
    {
        mHandler.handleNewPhoto(photo);
    }
}
