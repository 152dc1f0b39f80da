/*
 * Compresses an image to JPEG with libjpeg, lowering the quality until the result fits the output.
 * compressImage drives the tries and compressAtLevel makes one complete try, feeding rows to the
 * library while the callbacks pass filled buffers to the output. Zero stands for failure
 * throughout, and a library error reaches it by a jump back to the setjmp.
 */
#include "resource/ZKJpegCompressor.h"

#include "core/memory/ZKMemory.h"
#include "resource/IZKBufferedOutput.h"
#include "resource/IZKDataBuffer.h"
#include "resource/IZKImageProxy.h"
#include "resource/ZKJpegColorConverter.h"
#include "resource/ZKJpegErrorHandler.h"

namespace
{
// The library's destination record first, so that the library's pointer leads to the rest.
struct Destination
{
    // This must stay the first member: destinationOf casts the library's pointer to it back to the
    // whole record.
    jpeg_destination_mgr manager;
    IZKBufferedOutput* output;
    bool writable;
    unsigned long capacity;
    unsigned long total;
};

Destination& destinationOf(j_compress_ptr info)
{
    return *reinterpret_cast<Destination*>(info->dest);
}

// Starts the library at the beginning of the output's current buffer; capacity is kept because
// free_in_buffer shrinks as bytes are written.
void takeBuffer(Destination& destination)
{
    IZKDataBuffer& buffer = destination.output->getOutputBuffer();
    destination.manager.next_output_byte = buffer.getData();
    destination.manager.free_in_buffer = buffer.getSize();
    destination.capacity = buffer.getSize();
}

void initDestination(j_compress_ptr info)
{
    takeBuffer(destinationOf(info));
}

// A buffer that cannot be replaced ends the writing: the library then fails the compression.
boolean emptyOutputBuffer(j_compress_ptr info)
{
    Destination& destination = destinationOf(info);
    unsigned long const used = destination.capacity - destination.manager.free_in_buffer;
    destination.total += used;
    if (destination.output->flushWrite(used))
    {
        takeBuffer(destination);
        return TRUE;
    }
    // Stops the row loop, which would otherwise offer the same row forever, since a suspended
    // library does not take it.
    destination.writable = false;
    return FALSE;
}

// Runs from jpeg_finish_compress to hand over the last, partly filled buffer: with 1000 bytes of
// capacity and 200 free, 800 are flushed and added to total.
void termDestination(j_compress_ptr info)
{
    Destination& destination = destinationOf(info);
    unsigned long const used = destination.capacity - destination.manager.free_in_buffer;
    destination.total += used;
    destination.output->flushWrite(used);
}
} // namespace

unsigned int ZKJpegCompressor::compressImage(IZKImageProxy& image, IZKBufferedOutput& output)
{
    int quality = mQuality;
    unsigned int written = compressAtLevel(output, image, quality);
    // From a quality of 12 the tries are 12, 7, 2 and -3; the library treats values of zero or
    // less as 1. The loop then ends, and written stays 0 if none fitted.
    while (written == 0 && quality > 0)
    {
        quality -= 5;
        written = compressAtLevel(output, image, quality);
    }
    return written;
}

// No object with a destructor may live in this frame: a library error longjmps back into it.
unsigned int ZKJpegCompressor::compressAtLevel(IZKBufferedOutput& output, IZKImageProxy& image, int quality)
{
    ZKJpegErrorHandler errors;
    jpeg_compress_struct info{};
    Destination destination{};
    // Volatile because row is assigned after setjmp: an ordinary local changed since then has no
    // reliable value after a longjmp.
    unsigned char* volatile row = nullptr;
    // The error handler goes in before jpeg_create_compress, which can itself raise an error.
    info.err = errors.install();
    // A library error arrives here as a second, nonzero return. The zeroed info lets
    // jpeg_destroy_compress run even if creation never finished.
    if (setjmp(errors.getJumpBuffer()) != 0)
    {
        jpeg_destroy_compress(&info);
        zkDeallocateMemory(row);
        return 0;
    }
    jpeg_create_compress(&info);

    destination.manager.init_destination = &initDestination;
    destination.manager.empty_output_buffer = &emptyOutputBuffer;
    destination.manager.term_destination = &termDestination;
    destination.output = &output;
    destination.writable = true;
    info.dest = &destination.manager;

    info.image_width = image.getWidth();
    info.image_height = image.getHeight();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality comes after, because
    // the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);

    // One row of RGB is enough, as rows are converted one at a time: 320 pixels take 960 bytes.
    row = static_cast<unsigned char*>(zkAllocateMemory(3ul * image.getWidth(), kAllocBucketFrame));
    if (row == nullptr)
    {
        jpeg_destroy_compress(&info);
        return 0;
    }
    ZKJpegColorConverter const converter(image);
    while (info.next_scanline < info.image_height && destination.writable)
    {
        converter.formatLineToJpegRGB(info.next_scanline, row);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // If the loop stopped early, the library finds rows missing and raises an error, so the try
    // ends at the setjmp with 0.
    jpeg_finish_compress(&info);
    zkDeallocateMemory(row);
    jpeg_destroy_compress(&info);
    // Read only after finishing, since termDestination adds the last bytes to total.
    return static_cast<unsigned int>(destination.total);
}
