#pragma once

class IZKPhoto;
class IZKPhotoImage;
class IZKPhotoInfo;

// Gathers the parts of a photo as their blocks are read, then builds it.
class IZKPhotoBuilder
{
public:
    virtual void setImage(IZKPhotoImage* image) = 0;
    virtual void setInfo(IZKPhotoInfo* info) = 0;
    virtual void setId(unsigned int id) = 0;
    virtual IZKPhoto* buildPhoto() = 0;

protected:
    ~IZKPhotoBuilder() = default;
};
