#pragma once

class IZKImageCompressor;
struct ZKImageCompressionParams;

// Makes image compressors; the caller owns what it makes.
class IZKImageCompressorFactory
{
public:
    virtual ~IZKImageCompressorFactory() = default;
    virtual IZKImageCompressor* create(ZKImageCompressionParams const& params) = 0;
};
