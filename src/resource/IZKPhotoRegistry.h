#pragma once

class IZKPhoto;

// The photos that exist, by id. The registry owns the photos given to it.
class IZKPhotoRegistry
{
public:
    virtual ~IZKPhotoRegistry() = default;
    // The null photo when no photo has the id.
    virtual IZKPhoto* getPhotoWithID(unsigned int id) = 0;
    virtual void addPhoto(IZKPhoto* photo) = 0;
    virtual void deletePhoto(unsigned int id) = 0;
    virtual void clear() = 0;
};
