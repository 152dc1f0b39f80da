// Reads the bytes as a photographs file and shows, measures and saves again every photo loaded.
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "resource/IZKNewPhotoHandler.h"
#include "resource/IZKPhoto.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKACompressedPhotoImageLoader.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAPhotoInfoLoader.h"
#include "resource/ZKAPhotoLoader.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKAStreamWriter.h"
#include "resource/ZKATextureDecompressor.h"
#include "resource/ZKCompressedImageFactory.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKNullByteSwizzler.h"
#include "resource/ZKPhotoBuilder.h"

#include <cstdint>
#include <vector>

namespace
{
// Photos take shape across several block loaders that share one builder, and the finished ones
// reach this handler, which loads their textures, writes them out in two forms and deletes them.
// The entry point only wires these parts together and lets the stream reader drive them.
class PhotoUser : public IZKNewPhotoHandler
{
public:
    void handleNewPhoto(IZKPhoto* photo) override
    {
        photo->getTexture();
        photo->getThumbnailTexture();
        std::vector<unsigned char> copy(40000);
        ZKAInMemoryByteStream file(copy.data(), static_cast<unsigned int>(copy.size()));
        photo->writeToFile(file);
        // Rewinding lets the block form overwrite the first output and have all 40000 bytes again,
        // not just what the first write left.
        file.seek(0, IZKUSynchronousFile::kSeekStart);
        ZKNullByteSwizzler const swizzler;
        ZKAStreamWriter writer(file, swizzler);
        writer.writeBlock(*photo);
        // The handler owns the photo it is given, so this must stay after the last use.
        delete photo;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    ZKAInMemoryByteStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKJpegDecompressor jpeg;
    PixelTextureFactory textures;
    ZKDefaultErrorHandler errors;
    ZKATextureDecompressor decompressor(textures, jpeg, errors);
    ZKCompressedImageFactory images(decompressor, jpeg);
    ZKPhotoBuilder builder;
    PhotoUser user;
    // With true the registry owns the loaders made by new below. They refer to the builder,
    // handler and image factory, so those are declared earlier and outlive it.
    ZKAGameDataLoaderRegistry registry(true);
    registry.addLoader(new ZKACompoundGameDataLoader());
    registry.addLoader(new ZKAPhotoLoader(builder, user));
    registry.addLoader(new ZKACompressedPhotoImageLoader(builder, images));
    registry.addLoader(new ZKAPhotoInfoLoader(builder));
    ZKAStreamReader reader(stream);
    reader.readAllBlocks(registry, 1);
    return 0;
}
