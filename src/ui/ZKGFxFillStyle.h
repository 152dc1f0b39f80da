#pragma once
#include "flashkit/GRenderer.h"

// One fill or line style of the Flash renderer: none, a solid colour, a bitmap or a gouraud fill,
// with the colour transform current when it was set.
struct ZKGFxFillStyle
{
    enum Mode
    {
        kNone = 0,
        kSolid = 1,
        kBitmap = 2,
        kGouraud = 3
    };

    // True when an add term of the transform is above 1.0, so the fill needs its additive pass.
    static bool hasAdd(GRenderer::Cxform const& cxform)
    {
        return cxform.M[0][1] > 1.0f || cxform.M[1][1] > 1.0f || cxform.M[2][1] > 1.0f || cxform.M[3][1] > 1.0f;
    }
    void setCxform(GRenderer::Cxform const& cxform)
    {
        colorTransform = cxform;
        addFlag = hasAdd(cxform);
    }

    // Gouraud types 1 and 2 use one texture, the others two.
    bool usesTwoTextures() const
    {
        return gouraudType != GRenderer::Gouraud_1Texture && gouraudType != GRenderer::Gouraud_1TextureColor;
    }

    Mode mode = kNone;
    GRenderer::GouraudFillType gouraudType = GRenderer::Gouraud_Color;
    GColor color = 0;
    GRenderer::Cxform colorTransform;
    bool addFlag = false;
    GRenderer::FillTexture fillTexture0;
    GRenderer::FillTexture fillTexture1;
};
