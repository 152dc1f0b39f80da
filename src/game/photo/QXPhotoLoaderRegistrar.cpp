/*
 * Does its whole work in the constructor and keeps nothing, so a temporary is enough to fill a
 * registry. The photo, picture and information loaders share one builder, and the photo loader
 * alone also gets the handler for new photos.
 */
#include "game/photo/QXPhotoLoaderRegistrar.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/IZKGameDataLoaderRegistry.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKACompressedPhotoImageLoader.h"
#include "resource/ZKAPhotoInfoLoader.h"
#include "resource/ZKAPhotoLoader.h"

#include <initializer_list>

// The four loaders are cast to their shared base because a braced list needs one element type.
QXPhotoLoaderRegistrar::QXPhotoLoaderRegistrar(IZKGameDataLoaderRegistry& registry, IZKPhotoBuilder& builder,
                                               ZKCompressedImageFactory& images, IZKNewPhotoHandler& handler)
{
    // A loader that could not be had leaves its blocks unread, as blocks of an unknown type are.
    for (IZKGameDataLoader* loader :
         {static_cast<IZKGameDataLoader*>(new (kAllocBucketGeneral) ZKACompoundGameDataLoader()),
          static_cast<IZKGameDataLoader*>(new (kAllocBucketGeneral) ZKAPhotoLoader(builder, handler)),
          static_cast<IZKGameDataLoader*>(new (kAllocBucketGeneral)
                                              ZKACompressedPhotoImageLoader(builder, images)),
          static_cast<IZKGameDataLoader*>(new (kAllocBucketGeneral) ZKAPhotoInfoLoader(builder))})
    {
        // Nothing here deletes the loaders once they are handed over.
        if (loader != nullptr)
        {
            registry.addLoader(loader);
        }
    }
}
