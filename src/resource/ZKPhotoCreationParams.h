#pragma once
#include "resource/ZKImageCompressionParams.h"

// How new photos are taken: the compression and the size of the screenshot.
struct ZKPhotoCreationParams
{
    ZKImageCompressionParams compression;
    int width;
    int height;
};
