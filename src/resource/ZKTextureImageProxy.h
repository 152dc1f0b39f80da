#pragma once
#include "resource/IZKImageProxy.h"

class IZKRTexture;

// The pixels of a texture, locked for as long as the proxy lives. A texture that cannot be locked
// gives a proxy of its size whose pixels are neither read nor written.
class ZKTextureImageProxy : public IZKImageProxy
{
public:
    explicit ZKTextureImageProxy(IZKRTexture& texture);
    ~ZKTextureImageProxy() override;
    ZKTextureImageProxy(ZKTextureImageProxy const&) = delete;
    ZKTextureImageProxy& operator=(ZKTextureImageProxy const&) = delete;

    void getPixel(unsigned int x, unsigned int y, Color& color) const override;
    void setPixel(unsigned int x, unsigned int y, ConstColor const& color) override;
    unsigned int getWidth() const override;
    unsigned int getHeight() const override;

private:
    IZKRTexture& mTexture;
    unsigned char* mpTexels = nullptr;
    unsigned int mPitch = 0;
};
