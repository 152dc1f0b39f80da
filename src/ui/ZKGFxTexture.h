#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "flashkit/GTexture.h"
#include "render/material/IZKRTexture.h"

class IRALDevice;
class IZKUResourceManager;
class ZKGFxRenderer;

// The kit's texture of the Flash renderer, backed by an engine texture in the console's tiled
// layout, named "ZKGFx". The kit is told its own size, which may differ from the engine texture's
// padded one. It joins the renderer's texture list when made; the renderer takes it out when the
// renderer goes. On a device reset a texture whose contents did not survive asks the kit's
// handlers to make them again.
class ZKGFxTexture : public GTexture, public ZKUListener
{
public:
    static constexpr char16_t const* kZKGFxToken = u"ZKGFx";

    ZKGFxTexture(ZKGFxRenderer& renderer, IRALDevice& device, IZKUResourceManager const& resources);
    // Around an existing engine texture, reporting the given size.
    ZKGFxTexture(ZKURefCountedPtr<IZKRTexture> texture, ZKGFxRenderer& renderer, IRALDevice& device,
                 IZKUResourceManager const& resources, int width, int height);
    ~ZKGFxTexture() override;
    ZKGFxTexture(ZKGFxTexture const&) = delete;
    ZKGFxTexture& operator=(ZKGFxTexture const&) = delete;

    int GetWidth() const override { return mReportedWidth; }
    int GetHeight() const override { return mReportedHeight; }
    // Pads to powers of two (resampling), builds the mip chain and tiles every level. False, with
    // one report naming the image and no engine texture, for formats the device cannot take or a
    // texture that cannot be made, locked or tiled.
    bool InitTexture(GImage* image, int width = 0, int height = 0) override;
    // The engine texture resource of that name (backslashes read as slashes).
    bool InitTextureFromFile(char const* name, int width, int height) override;
    // An empty texture whose contents a device reset loses, filled by Update.
    bool InitTexture(int width, int height, GImage::ImageFormat format, int mipCount, int reportedWidth,
                     int reportedHeight) override;
    // Copies rectangles of a one-byte image into a level in the 8 x 4 tile layout.
    bool Update(int level, int count, UpdateRect const* rects, GImage const* image) override;
    GRenderer* GetRenderer() const override;
    bool IsDataValid() const override { return static_cast<bool>(mTexture); }

    void processMessage(ZKUMessage const& message) override;
    // Null before the texture is initialised.
    ZKURefCountedPtr<IZKRTexture> const& getZKRTexture() const { return mTexture; }
    // The renderer is going: the engine texture goes, the handlers hear of it and the texture
    // leaves the renderer's list.
    void RemoveFromRenderer();
    void onDeviceReset();

private:
    // Makes the engine texture of the description on the device; null when it cannot.
    ZKURefCountedPtr<IZKRTexture> makeTexture(unsigned width, unsigned height, unsigned levels,
                                              eRALSurfaceFormat format, bool managed) const;
    bool uploadLevels(GImage const& image, GImage const* resampled, int bytesPerPixel, unsigned levels);
    bool failImage(GImage const& image, char const* why);

    ZKGFxRenderer* mpRenderer;
    IRALDevice& mDevice;
    IZKUResourceManager const& mResources;
    int mReportedWidth = 0;
    int mReportedHeight = 0;
    ZKURefCountedPtr<IZKRTexture> mTexture;
};
