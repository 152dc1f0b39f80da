#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKGameDataSaver.h"

class IZKUSynchronousFile;

// A photo's picture, saved as a block of its own.
class IZKPhotoImage : public IZKGameDataSaver
{
public:
    // A new texture on every call; null when there is none.
    virtual ZKURefCountedPtr<IZKRTexture> getTexture() = 0;
    virtual ZKURefCountedPtr<IZKRTexture> getThumbnailTexture() = 0;
    // The bytes written.
    virtual unsigned int writeToFile(IZKUSynchronousFile& file) = 0;
};
