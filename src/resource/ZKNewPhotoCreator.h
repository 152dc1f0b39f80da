#pragma once

class IZKNewPhotoHandler;
class IZKPhoto;
class IZKScreenShotGenerator;
class IZKTextureCompressor;
class ZKCompressedPhotoFactory;
struct ZKPhotoCreationParams;

// Takes a photo of the current view, compresses it and hands it to the handler.
class ZKNewPhotoCreator
{
public:
    ZKNewPhotoCreator(ZKCompressedPhotoFactory const& photos, IZKScreenShotGenerator& screenShots,
                      IZKTextureCompressor& compressor, IZKNewPhotoHandler& handler,
                      ZKPhotoCreationParams const& params)
        : mPhotos(photos), mScreenShots(screenShots), mCompressor(compressor), mHandler(handler),
          mParams(params)
    {
    }

    // The new photo, owned by whoever the handler gave it to; null, and no photo made, when the
    // view could not be taken or does not compress into the photo's buffer.
    IZKPhoto* createNewPhoto();

private:
    ZKCompressedPhotoFactory const& mPhotos;
    IZKScreenShotGenerator& mScreenShots;
    IZKTextureCompressor& mCompressor;
    IZKNewPhotoHandler& mHandler;
    ZKPhotoCreationParams const& mParams;
};
