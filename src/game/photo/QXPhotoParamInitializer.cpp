/*
 * Overwrites parameters in place from the photo configuration. The caller must have set both
 * structures beforehand, because their current values serve as the fallbacks.
 */
#include "game/photo/QXPhotoParamInitializer.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/photo/QXPhotoParams.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKPhotoCreationParams.h"

QXPhotoParamInitializer::QXPhotoParamInitializer(IZKUResourceManager& resources, QXPhotoParams& params,
                                                 ZKPhotoCreationParams& creation)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const config = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Config/Photos/PhotoConfig.xml"), true, IZKPropertyMap::getStaticResourceType());
    if (!config)
    {
        return;
    }
    // The limits are stored as read, even when negative; QXGalleryPhotoSlots::getTotalSlots turns
    // a negative one into 0.
    params.maxExhibitPhotos = config->getInt(kMaxExhibitPhotosToken, params.maxExhibitPhotos);
    params.maxGalleryPhotos = config->getInt(kMaxGalleryPhotosToken, params.maxGalleryPhotos);
    params.saveFileVersion = config->getInt(kSaveFileVersionToken, params.saveFileVersion);
    creation.compression.quality = config->getInt(kCompressionQualityToken, creation.compression.quality);
    int const maxSize =
        config->getInt(kMaxCompressedPhotoSizeToken, static_cast<int>(creation.compression.outputSize));
    // A size of 0 or less keeps the old one: cast straight to unsigned long, -1 would become the
    // largest value of that type.
    creation.compression.outputSize =
        maxSize > 0 ? static_cast<unsigned long>(maxSize) : creation.compression.outputSize;
    creation.width = config->getInt(kPhotoWidthToken, creation.width);
    creation.height = config->getInt(kPhotoHeightToken, creation.height);
}
