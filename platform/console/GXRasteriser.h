#pragma once
// The graphics stand-in's software rasteriser: transforms, lights and projects a primitive's
// vertices, clips, culls and scissors its triangles and shades each pixel through the TEV stages,
// alpha compare, depth test and blending into the embedded frame buffer. Deterministic and single
// threaded; it allocates nothing once its buffers have grown.
#include "console/GXState.h"

#include <vector>

struct GXContext;
struct GXDecodedTexture;

class GXRasteriser
{
public:
    void draw(GXContext& context, GXPrimitive primitive, GXRecordVertex const* vertices, u32 count);

    // A vertex after transformation: clip position, then the attributes interpolated across a
    // primitive (two colours, eight texture coordinates s, t, q).
    static constexpr int kAttrs = 8 + 3 * GX_MAX_TEXCOORD;
    struct Vertex
    {
        f32 clip[4];
        f32 attr[kAttrs];
    };
    // A vertex on the screen: position, depth, 1/w and its attributes divided by w.
    struct ScreenVertex
    {
        f32 x;
        f32 y;
        f32 z;
        f32 invW;
        f32 attr[kAttrs];
    };

private:
    void transform(GXRecordVertex const& in, Vertex& out) const;
    void light(GXRecordVertex const& in, f32 const (&eye)[3], f32 const (&normal)[3], Vertex& out) const;
    void generateTexCoords(GXRecordVertex const& in, Vertex& out) const;
    void drawTriangle(Vertex const& a, Vertex const& b, Vertex const& c);
    void drawLine(Vertex const& a, Vertex const& b);
    void drawPoint(Vertex const& a);
    ScreenVertex toScreen(Vertex const& v) const;
    void fillTriangle(ScreenVertex const& a, ScreenVertex const& b, ScreenVertex const& c);
    void shade(int x, int y, f32 z, f32 const* attr);
    bool insideScissor(int x, int y) const;
    void sample(u32 map, f32 s, f32 t, int (&out)[4]) const;
    bool resolveTextures();

    GXContext* mContext = nullptr;
    GXState const* mState = nullptr;
    int mAttrCount = 0;
    GXDecodedTexture const* mTextures[GX_MAX_TEXMAP] = {};
    int mKonst[GX_MAX_TEVSTAGE][4] = {};
    int mRegisters[4][4] = {};
    std::vector<Vertex> mVertices;
    std::vector<Vertex> mClipA;
    std::vector<Vertex> mClipB;
};
