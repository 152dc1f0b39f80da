#include "resource/ZKJpegDecompressor.h"

#include "core/memory/ZKMemory.h"
#include "render/device/RALTextureInfo.h"
#include "resource/IZKBufferedInput.h"
#include "resource/IZKDataBuffer.h"
#include "resource/IZKImageProxy.h"
#include "resource/ZKJpegColorConverter.h"
#include "resource/ZKJpegErrorHandler.h"

#include <algorithm>
#include <cstring>

namespace
{
// Bounds what the library may allocate for whole-image buffers, so that a header claiming a huge
// progressive picture fails instead of exhausting memory.
constexpr long kMaxLibraryMemory = 16l * 1024 * 1024;

JOCTET const kEndOfImage[2] = {0xFF, 0xD9};

// The library's source record first, so that the library's pointer leads to the rest.
struct Source
{
    jpeg_source_mgr manager;
    IZKBufferedInput* input;
    unsigned long capacity;
    unsigned long total;
    // The input ran out and the library is fed the end-of-image marker.
    bool exhausted;
};

Source& sourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<Source*>(info->src);
}

void takeBuffer(Source& source)
{
    IZKDataBuffer const& buffer = source.input->getInputBuffer();
    source.manager.next_input_byte = buffer.getData();
    source.manager.bytes_in_buffer = buffer.getSize();
    source.capacity = buffer.getSize();
}

// Counts the bytes used of the current buffer; true when the input has a fresh one ready.
bool flush(Source& source)
{
    if (source.exhausted)
    {
        return false;
    }
    unsigned long const used = source.capacity - source.manager.bytes_in_buffer;
    source.total += used;
    return source.input->flushRead(used);
}

void refill(Source& source)
{
    if (flush(source))
    {
        takeBuffer(source);
        return;
    }
    source.exhausted = true;
    source.manager.next_input_byte = kEndOfImage;
    source.manager.bytes_in_buffer = sizeof(kEndOfImage);
}

void initSource(j_decompress_ptr info)
{
    takeBuffer(sourceOf(info));
}

// Never suspends: at the end of the input the stream is closed with an end-of-image marker.
boolean fillInputBuffer(j_decompress_ptr info)
{
    refill(sourceOf(info));
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
    {
        return;
    }
    Source& source = sourceOf(info);
    unsigned long remaining = static_cast<unsigned long>(count);
    while (remaining > source.manager.bytes_in_buffer)
    {
        remaining -= source.manager.bytes_in_buffer;
        source.manager.next_input_byte += source.manager.bytes_in_buffer;
        source.manager.bytes_in_buffer = 0;
        refill(source);
        if (source.exhausted)
        {
            return;
        }
    }
    source.manager.next_input_byte += remaining;
    source.manager.bytes_in_buffer -= remaining;
}

void termSource(j_decompress_ptr info)
{
    flush(sourceOf(info));
}

void installSource(jpeg_decompress_struct& info, Source& source, IZKBufferedInput& input)
{
    source.manager.init_source = &initSource;
    source.manager.fill_input_buffer = &fillInputBuffer;
    source.manager.skip_input_data = &skipInputData;
    source.manager.resync_to_restart = &jpeg_resync_to_restart;
    source.manager.term_source = &termSource;
    source.input = &input;
    info.src = &source.manager;
    info.mem->max_memory_to_use = kMaxLibraryMemory;
}
} // namespace

unsigned int ZKJpegDecompressor::calcScaleDenominator(unsigned int pictureWidth, unsigned int pictureHeight,
                                                      unsigned int imageWidth, unsigned int imageHeight)
{
    unsigned int const ratio = std::min(8u, std::max(pictureWidth / imageWidth, pictureHeight / imageHeight));
    unsigned int denominator = 1;
    while (denominator * 2 <= ratio)
    {
        denominator *= 2;
    }
    return denominator;
}

// No object with a destructor may live in this frame: a library error longjmps back into it.
unsigned int ZKJpegDecompressor::decompressImage(IZKBufferedInput& input, IZKImageProxy& image)
{
    unsigned int const imageWidth = image.getWidth();
    unsigned int const imageHeight = image.getHeight();
    if (imageWidth == 0 || imageHeight == 0)
    {
        return 0;
    }
    ZKJpegErrorHandler errors;
    jpeg_decompress_struct info{};
    Source source{};
    unsigned char* volatile row = nullptr;
    info.err = errors.install();
    if (setjmp(errors.getJumpBuffer()) != 0)
    {
        jpeg_destroy_decompress(&info);
        zkDeallocateMemory(row);
        return 0;
    }
    jpeg_create_decompress(&info);
    installSource(info, source, input);
    jpeg_read_header(&info, TRUE);

    info.scale_num = 1;
    info.scale_denom = calcScaleDenominator(info.image_width, info.image_height, imageWidth, imageHeight);
    info.out_color_space = JCS_RGB;
    info.output_components = 3;
    info.output_width = imageWidth;
    info.output_height = imageHeight;
    jpeg_start_decompress(&info);

    unsigned long const rowSize = 3ul * std::max(info.image_width, imageWidth);
    row = static_cast<unsigned char*>(zkAllocateMemory(rowSize, kAllocBucketFrame));
    if (row == nullptr)
    {
        jpeg_destroy_decompress(&info);
        return 0;
    }
    // Columns the picture does not reach stay black rather than showing stale memory.
    std::memset(row, 0, rowSize);
    ZKJpegColorConverter converter(image);
    // Data that ends early, by running out or at a marker inside the scan, leaves the picture
    // corrupt: the rest is not decoded, so the work stays bounded by the bytes present rather than
    // by the size the header claims.
    bool corrupt = false;
    while (info.output_scanline < info.output_height && !corrupt)
    {
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        // Rounding up can give the picture one row more than the image holds.
        if (info.output_scanline - 1 < imageHeight)
        {
            converter.formatLineFromJpegRGB(info.output_scanline - 1, row);
        }
        corrupt = source.exhausted || info.err->num_warnings != 0;
    }
    if (!corrupt)
    {
        jpeg_finish_decompress(&info);
    }
    zkDeallocateMemory(row);
    jpeg_destroy_decompress(&info);
    return corrupt || source.exhausted ? 0 : static_cast<unsigned int>(source.total);
}

bool ZKJpegDecompressor::readImageInfo(IZKBufferedInput& input, RALTextureInfo& textureInfo)
{
    ZKJpegErrorHandler errors;
    jpeg_decompress_struct info{};
    Source source{};
    info.err = errors.install();
    if (setjmp(errors.getJumpBuffer()) != 0)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    installSource(info, source, input);
    // A stream of tables alone has no picture to describe.
    bool const hasImage = jpeg_read_header(&info, FALSE) == JPEG_HEADER_OK;
    if (hasImage)
    {
        textureInfo.width = info.image_width;
        textureInfo.height = info.image_height;
        textureInfo.surfaceFormat = kRALSurfaceFormat_RGBA8;
    }
    jpeg_destroy_decompress(&info);
    return hasImage;
}
