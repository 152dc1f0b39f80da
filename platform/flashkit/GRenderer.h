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
    struct FillTexture
    {
        GTexture* pTexture = nullptr;
        GMatrix2D TextureMatrix;
    };
    enum VertexFormat
    {
        Vertex_None = 0,
        Vertex_XY16i = 2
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
