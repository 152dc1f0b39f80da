#pragma once

class IRALTexture;

// The device side of the screen blur: a render target that a frame is drawn into between begin and
// end, whose texture the engine then draws back over the screen.
class IRALScreenBlur
{
public:
    virtual ~IRALScreenBlur() = default;
    // False when the blur has no target to draw into.
    virtual bool begin() = 0;
    virtual bool end() = 0;
    virtual void setBlurFactor(float factor) = 0;
    virtual IRALTexture* getTexture() = 0;
    virtual unsigned int getWidth() const = 0;
    virtual unsigned int getHeight() const = 0;
};
