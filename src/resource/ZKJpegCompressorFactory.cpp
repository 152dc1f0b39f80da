/*
 * Allocates each compressor from the general bucket and passes on only the quality from the
 * parameters.
 */
#include "resource/ZKJpegCompressorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKJpegCompressor.h"

IZKImageCompressor* ZKJpegCompressorFactory::create(ZKImageCompressionParams const& params)
{
    return new (kAllocBucketGeneral) ZKJpegCompressor(params.quality);
}
