#pragma once
#include "core/math/ZKPointerHandle.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"

class IZKByteSwizzler;
class IZKErrorHandler;
class IZKRTextureFactory;

// The engine's raw-data loaders, then the game's: texture streams, made on the render device's
// texture factory. The loader manager owns what is registered.
class QXLoaderRegistrarBinary : public ZKBasicTypesLoaderRegistrarBinary
{
public:
    // The handle is read at each load, so it may be filled after registration; errors hears the
    // streams read while it is empty.
    QXLoaderRegistrarBinary(ZKUBinaryPropertyLoaderManager& loaders,
                            ZKPointerHandle<IZKRTextureFactory> const& device,
                            IZKByteSwizzler const& swizzler, IZKErrorHandler& errors);
    virtual ~QXLoaderRegistrarBinary() = default;
    QXLoaderRegistrarBinary(QXLoaderRegistrarBinary const&) = delete;
    QXLoaderRegistrarBinary& operator=(QXLoaderRegistrarBinary const&) = delete;

    void Register() const;

private:
    ZKUBinaryPropertyLoaderManager& mLoaders;
    ZKPointerHandle<IZKRTextureFactory> const& mDevice;
    IZKByteSwizzler const& mSwizzler;
    IZKErrorHandler& mErrors;
};
