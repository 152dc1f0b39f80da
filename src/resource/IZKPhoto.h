#pragma once
#include "resource/IZKPhotoImage.h"

class IZKPhotoInfo;

// A photo: its picture, its information and an id; a larger id is a newer photo.
class IZKPhoto : public IZKPhotoImage
{
public:
    virtual unsigned int getId() const = 0;
    virtual IZKPhotoInfo& getPhotoInfo() = 0;
    virtual IZKPhotoInfo const& getPhotoInfo() const = 0;
};
