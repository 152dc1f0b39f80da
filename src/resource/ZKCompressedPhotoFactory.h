#pragma once

class IZKDataBuffer;
class IZKPhoto;
class IZKUGUIDGenerator;
class ZKCompressedImageFactory;

// Makes new photos from compressed pictures, each with a new id.
class ZKCompressedPhotoFactory
{
public:
    ZKCompressedPhotoFactory(IZKUGUIDGenerator& ids, ZKCompressedImageFactory const& images)
        : mIds(ids), mImages(images)
    {
    }

    // Takes data over; null, with data freed, when no memory can be had.
    IZKPhoto* createPhotoFromData(IZKDataBuffer* data) const;

private:
    IZKUGUIDGenerator& mIds;
    ZKCompressedImageFactory const& mImages;
};
