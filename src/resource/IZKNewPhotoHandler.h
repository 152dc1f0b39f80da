#pragma once

class IZKPhoto;

// Takes new photos over.
class IZKNewPhotoHandler
{
public:
    virtual ~IZKNewPhotoHandler() = default;
    virtual void handleNewPhoto(IZKPhoto* photo) = 0;
};
