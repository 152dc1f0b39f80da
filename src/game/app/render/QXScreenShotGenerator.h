#pragma once
#include "render/IZKScreenShotGenerator.h"

class IQXAppRenderer;
class IQXSettingManager;
class IZKErrorHandler;
class ZKRTextureFactory;

// Draws the current setting's view, without the user interface, into a new render target of the
// asked size. Without a render device (textures or renderer null) there is no screenshot.
class QXScreenShotGenerator final : public IZKScreenShotGenerator
{
public:
    QXScreenShotGenerator(ZKRTextureFactory const* textures, IQXAppRenderer* renderer,
                          IQXSettingManager& settings, IZKErrorHandler& errors)
        : mpTextures(textures), mpRenderer(renderer), mSettings(settings), mErrors(errors)
    {
    }

    // Null, reported, when the render target cannot be made or made current.
    ZKURefCountedPtr<IZKRTexture> generate(int width, int height) override;

private:
    ZKRTextureFactory const* mpTextures;
    IQXAppRenderer* mpRenderer;
    IQXSettingManager& mSettings;
    IZKErrorHandler& mErrors;
};
