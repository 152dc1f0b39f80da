#pragma once
#include "flashkit/GRefCountBase.h"
#include "flashkit/GTypes.h"

#include <cstdint>

class GTexture;

// What the kit draws through: the host implements it. Every call comes inside Display, bracketed
// by BeginDisplay and EndDisplay, on the thread that called Display.
class GRenderer : public GRefCountBase
{
public:
    // Multiply and add terms for red, green, blue and alpha; adds are on the 0-255 scale.
    struct Cxform
    {
        float M[4][2] = {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}};
    };
    enum BitmapWrapMode
    {
        Wrap_Repeat = 0,
        Wrap_Clamp = 1
    };
    enum BitmapSampleMode
    {
        Sample_Point = 0,
        Sample_Linear = 1
    };
    struct FillTexture
    {
        GTexture* pTexture = nullptr;
        // Shape coordinates to texture coordinates of the texture's reported size.
        GMatrix2D TextureMatrix;
        BitmapWrapMode WrapMode = Wrap_Clamp;
        BitmapSampleMode SampleMode = Sample_Linear;
    };
    enum VertexFormat
    {
        Vertex_None = 0,
        Vertex_XY16i = 1,
        // Two 16-bit coordinates and one 32-bit colour.
        Vertex_XY16iC32 = 3,
        // Two 16-bit coordinates and two 32-bit colours (the second a texture blend factor).
        Vertex_XY16iCF32 = 4
    };
    // How a gouraud fill mixes its vertex colours with up to three textures.
    enum GouraudFillType
    {
        Gouraud_Color = 0,
        Gouraud_1Texture = 1,
        Gouraud_1TextureColor = 2,
        Gouraud_2Texture = 3,
        Gouraud_2TextureColor = 4,
        Gouraud_3Texture = 5
    };
    // What the renderer can do: capability bits, vertex formats (bit per format), blend types (bit
    // per type) and the largest texture side.
    struct RenderCaps
    {
        unsigned CapBits = 0;
        unsigned VertexFormats = 0;
        unsigned BlendModes = 0;
        unsigned MaxTextureSize = 0;
    };
    enum IndexFormat
    {
        Index_None = 0,
        Index_16 = 1
    };

    // Blend types are the SWF blend modes: 0 none, 1 normal, 2 layer, 3 multiply, ... 14 hard light.
    enum BlendType
    {
        Blend_None = 0,
        Blend_Normal = 1,
        Blend_Layer = 2,
        Blend_Multiply = 3
    };
    // What was drawn since the counters were last cleared.
    struct Stats
    {
        unsigned Triangles = 0;
        unsigned Lines = 0;
        unsigned Primitives = 0;
        unsigned Masks = 0;
    };

    // One quad of a bitmap batch: its rectangle, its texture rectangle (0-1) and its colour.
    struct BitmapDesc
    {
        GRectF Coords;
        GRectF TextureCoords;
        GColor Color = 0xFFFFFFFFu;
    };

    enum SubmitMaskMode
    {
        Mask_Clear = 0,
        Mask_Increment = 1,
        Mask_Decrement = 2
    };

    // The kit's defaults do nothing; a host overrides what it supports.
    // False when the renderer does not say.
    virtual bool GetRenderCaps(RenderCaps*) { return false; }
    virtual void LineStyleColor(GColor) {}
    virtual void FillStyleGouraud(GouraudFillType, FillTexture const*, FillTexture const*, FillTexture const*) {}
    // lineCount lines through the vertices from baseVertexIndex of the current vertex data.
    virtual void DrawLineStrip(int, int) {}
    // Shapes drawn between BeginSubmitMask and EndSubmitMask mask later drawing until DisableMask.
    virtual void BeginSubmitMask(SubmitMaskMode) {}
    virtual void EndSubmitMask() {}
    virtual void DisableMask() {}
    // A new texture of this renderer, one reference for the caller; null when it makes none.
    virtual GTexture* CreateTexture() { return nullptr; }
    // count quads from list[startIndex] on, with the texture, placed by the matrix.
    virtual void DrawBitmaps(BitmapDesc const*, int, int, int, GTexture const*, GMatrix2D const&) {}
    virtual void SetUserMatrix(GMatrix2D const&) {}
    virtual void PushBlendMode(BlendType) {}
    virtual void PopBlendMode() {}
    virtual void GetRenderStats(Stats*, bool) {}

    virtual void BeginDisplay(GColor background, GViewport const& viewport, float x0, float x1, float y0,
                              float y1) = 0;
    virtual void EndDisplay() = 0;
    virtual void SetMatrix(GMatrix2D const& matrix) = 0;
    virtual void SetCxform(Cxform const& cxform) = 0;
    virtual void FillStyleDisable() = 0;
    virtual void FillStyleColor(GColor color) = 0;
    virtual void FillStyleBitmap(FillTexture const* fill) = 0;
    virtual void LineStyleDisable() = 0;
    // Pointers stay valid until the next call of the same kind.
    virtual void SetVertexData(void const* vertices, int count, VertexFormat format) = 0;
    virtual void SetIndexData(void const* indices, int count, IndexFormat format) = 0;
    virtual void DrawIndexedTriList(int baseVertexIndex, int minVertexIndex, int numVertices, int startIndex,
                                    int triangleCount) = 0;
};
