#pragma once

class IZKBufferedOutput;
class IZKImageProxy;

// Compresses images into a byte sink.
class IZKImageCompressor
{
public:
    virtual ~IZKImageCompressor() = default;
    // The byte count of the compressed stream; 0 on failure.
    virtual unsigned int compressImage(IZKImageProxy& image, IZKBufferedOutput& output) = 0;
};
