#pragma once
#include "resource/IZKImageCompressorFactory.h"

// Makes JPEG compressors starting at the parameters' quality.
class ZKJpegCompressorFactory : public IZKImageCompressorFactory
{
public:
    IZKImageCompressor* create(ZKImageCompressionParams const& params) override;
};
