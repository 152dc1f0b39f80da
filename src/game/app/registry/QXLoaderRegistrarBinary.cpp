/*
 * Adds the game's texture-stream loader to a binary loader manager, on top of what the engine's
 * base class does with the same manager.
 */
#include "game/app/registry/QXLoaderRegistrarBinary.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/xml/ZKPropertyLoaderBinaryTextureStream.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"

QXLoaderRegistrarBinary::QXLoaderRegistrarBinary(ZKUBinaryPropertyLoaderManager& loaders,
                                                 ZKPointerHandle<IZKRTextureFactory> const& device,
                                                 IZKByteSwizzler const& swizzler, IZKErrorHandler& errors)
    : ZKBasicTypesLoaderRegistrarBinary(loaders), mLoaders(loaders), mDevice(device), mSwizzler(swizzler),
      mErrors(errors)
{
    // The base class and the four references are set by now; Register passes three of them on to
    // the new loader.
    Register();
}

void QXLoaderRegistrarBinary::Register() const
{
    // The loader gets the handle itself, not the factory behind it, so an empty handle is
    // acceptable here.
    mLoaders.registerLoader(kPropertyType_eTextureStream,
                            new (kAllocBucketGeneral)
                                ZKPropertyLoaderBinaryTextureStream(mDevice, mSwizzler, mErrors));
}
