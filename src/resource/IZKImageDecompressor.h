#pragma once

class IZKBufferedInput;
class IZKImageProxy;
struct RALTextureInfo;

// Decodes compressed images.
class IZKImageDecompressor
{
public:
    virtual ~IZKImageDecompressor() = default;
    // Decodes into the image, scaled down towards its size; the number of input bytes the stream
    // occupies, 0 on failure.
    virtual unsigned int decompressImage(IZKBufferedInput& input, IZKImageProxy& image) = 0;
    // The stream's width and height (format 0) from its header alone; false on failure.
    virtual bool readImageInfo(IZKBufferedInput& input, RALTextureInfo& info) = 0;
};
