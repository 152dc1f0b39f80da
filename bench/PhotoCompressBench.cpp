// Compressing one 320 x 240 photo into its 20,480-byte buffer, trying qualities from 70 down until
// it fits, beside libjpeg compressing the same picture once at the quality that fits, in one run;
// and saving a photo block in one pass into a save buffer.
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "resource/IZKDataBuffer.h"
#include "resource/ZKAPhoto.h"
#include "resource/ZKAStreamWriter.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKATextureDecompressor.h"
#include "resource/ZKCompressedPhotoImage.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKNullByteSwizzler.h"
#include "resource/ZKPhotoInfo.h"

#include "TextureTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace
{
// Three benchmarks run on a noisy 320 x 240 picture under one set of parameters, quality 70 and a
// limit of 20480 bytes. The first times the engine's compressor. The second finds a quality that
// fits before its timing starts, then times a single libjpeg pass at that quality. The third
// compresses the picture once during set-up, so its loop measures only the writing of the finished
// photo into memory.
ZKImageCompressionParams const kPhoto{70, 20480};

void BM_PhotoAtFirstFittingQuality(benchmark::State& state)
{
    ZKURefCountedPtr<PixelTexture> const picture = makeNoisyPicture(320, 240);
    ZKJpegCompressorFactory factory;
    ZKATextureCompressor compressor(factory, kPhoto);
    for (auto _ : state)
    {
        // The caller owns the returned buffer. It is freed inside the loop, so the time covers its
        // release as well, and memory does not build up over the iterations.
        IZKDataBuffer* const data = compressor.compressTexture(picture, kAllocBucketGeneral);
        benchmark::DoNotOptimize(data);
        delete data;
    }
    state.SetItemsProcessed(state.iterations());
}

// The quality the fallback settles on for the picture, found once by libjpeg alone.
unsigned long libjpegCompress(PixelTexture& picture, int quality, std::vector<unsigned char>& row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so the calls below need no
    // result checks.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Given a null pointer and size 0, libjpeg allocates the output itself and grows it as needed.
    // Both variables are final only after jpeg_finish_compress, and destroying the compressor
    // leaves the buffer to be freed here.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 320;
    info.image_height = 240;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They also reset the
    // quantisation tables, so the quality must come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < 240)
    {
        for (unsigned int x = 0; x < 320; ++x)
        {
            unsigned char const* pixel = picture.at(x, info.next_scanline);
            row[3 * x] = pixel[0], row[3 * x + 1] = pixel[1], row[3 * x + 2] = pixel[2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(out);
    return size;
}

void BM_LibjpegOnceAtThatQuality(benchmark::State& state)
{
    ZKURefCountedPtr<PixelTexture> const picture = makeNoisyPicture(320, 240);
    std::vector<unsigned char> row(3 * 320);
    int quality = kPhoto.quality;
    // Steps 70, 65, 60 and so on, stopping at the first size of 20480 bytes or less, or at 0,
    // which libjpeg treats as 1.
    while (quality > 0 && libjpegCompress(*picture, quality, row) > kPhoto.outputSize)
    {
        quality -= 5;
    }
    state.SetLabel("quality " + std::to_string(quality));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(libjpegCompress(*picture, quality, row));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SavePhotoBlock(benchmark::State& state)
{
    ZKURefCountedPtr<PixelTexture> const picture = makeNoisyPicture(320, 240);
    ZKJpegCompressorFactory factory;
    ZKATextureCompressor compressor(factory, kPhoto);
    PixelTextureFactory textures;
    ZKJpegDecompressor jpeg;
    ZKDefaultErrorHandler errors;
    ZKATextureDecompressor decompressor(textures, jpeg, errors);
    ZKAPhoto photo(1,
                   new ZKCompressedPhotoImage(compressor.compressTexture(picture, kAllocBucketGeneral),
                                              decompressor, jpeg),
                   new ZKPhotoInfo());
    std::vector<unsigned char> saveBuffer(32768);
    ZKNullByteSwizzler const swizzler;
    for (auto _ : state)
    {
        // A new stream for each pass starts again at the front of the same memory.
        ZKAInMemoryByteStream stream(saveBuffer.data(), static_cast<unsigned int>(saveBuffer.size()));
        ZKAStreamWriter writer(stream, swizzler);
        writer.writeBlock(photo);
        benchmark::DoNotOptimize(saveBuffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_PhotoAtFirstFittingQuality)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegOnceAtThatQuality)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePhotoBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
