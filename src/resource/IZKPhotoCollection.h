#pragma once

class IZKPhoto;

// The photos kept, by index.
class IZKPhotoCollection
{
public:
    virtual ~IZKPhotoCollection() = default;
    virtual IZKPhoto* getPhotoAt(unsigned long index) = 0;
    virtual unsigned long getPhotoCount() const = 0;
};
