#pragma once
// The graphics stand-in's software rasteriser: transforms, lights and projects a primitive's
// vertices, clips, culls and scissors its triangles and cuts them into spans of pixels, which the
// pixel pipeline shades. Edges are exact integer functions whose bounds on each row are stepped
// from the row above by exact quotients; depth, 1/w and the attributes are planes set up once per
// triangle, and under a simple stage with constant w the pixel pipeline steps the attributes as
// integers. Deterministic; one rasteriser per thread; it allocates nothing once its buffers have grown.
#include "console/GXHostAllocator.h"
#include "console/GXPixelPipeline.h"
#include "console/GXState.h"

#include <cstdint>
#include <vector>

class GXTriangleArena;

class GXRasteriser
{
public:
    // Draws into the target's rows only; the pixels of those rows are the same whichever rows the
    // target owns.
    void draw(GXDrawTarget const& target, GXPrimitive primitive, GXRecordVertex const* vertices, u32 count);
    // The first half of drawing triangles, done once for all rows: transforms, clips and projects
    // the primitive's vertices and sets its triangles up into the arena, drawing nothing.
    void setUp(GXDrawTarget const& target, GXPrimitive primitive, GXRecordVertex const* vertices, u32 count,
               GXTriangleArena& out);
    // The second half: fills the triangles set up at the indices given, those that touch the
    // target's rows, with the same pixels as draw().
    struct Triangle;
    void fill(GXDrawTarget const& target, Triangle const* triangles, u32 const* indices, u32 count);

    // A vertex after transformation: clip position, then the attributes interpolated across a
    // primitive (two colours, eight texture coordinates s, t, q), and a bit for each clip plane it
    // lies outside of (set once transformed).
    static constexpr int kAttrs = kGXAttrs;
    struct Vertex
    {
        f32 clip[4];
        f32 attr[kAttrs];
        u8 outside;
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

    // Edge functions in 1/16 pixel: value at pixel (0, 0)'s centre and steps per 1/16 pixel.
    struct Edges
    {
        int64_t origin[3];
        int64_t ex[3];
        int64_t ey[3];
    };

    // Four floats in one register: a matrix column, a colour or a position.
    using F4 = f32 __attribute__((vector_size(16)));
    // Four integers in one register; as lanes of 0 or -1, a choice per lane.
    using Lanes = s32 __attribute__((vector_size(16)));
    // A matrix of up to three rows by its columns; a column's missing rows are 0. A product sums
    // the columns in the order a row's dot product would, so it rounds as that does.
    struct Columns
    {
        F4 c[4];
    };

    // A triangle on the screen set up for filling: its rows first (what binning reads), its
    // vertices in clockwise order, edges, positions' rows in 1/16 pixel, twice its area in 1/256
    // pixel and its rectangle cut to the scissor box.
    struct Triangle
    {
        int64_t rowBegin;
        int64_t rowEnd; // exclusive
        ScreenVertex const* v[3];
        Edges edges;
        int64_t vy[3];
        int64_t area;
        int64_t minX;
        int64_t minY;
        int64_t maxX; // exclusive
        int64_t maxY;
    };

private:
    // A value over the triangle: vertex 2's, the differences to vertex 0 and 1, and steps per pixel.
    struct Plane
    {
        f32 base;
        f32 d0;
        f32 d1;
        f32 dx;
        f32 dy;
    };

    // Takes up the target's state and prepares its pixels; false when a texture it reads is missing.
    bool begin(GXDrawTarget const& target);
    void drawPrimitives(GXPrimitive primitive, Vertex const* v, u32 count);
    static Columns columnsOf(f32 const (*rows)[4], int count);
    // Flattened: lighting and texture-coordinate generation are inlined into it.
    [[gnu::flatten]] void transform(GXRecordVertex const* in, Vertex* out, u32 count);
    // The position and normal matrices of matrix id by columns.
    [[gnu::noinline]] void takeMatrices(u32 id);
    // A colour channel and its alpha channel as lit over a draw.
    struct LitChannel
    {
        GXChanState const* color; // null when not lit
        GXChanState const* alpha; // null when not lit, or lit with the colour's sum
        bool alphaShares;
        bool fromVertex; // a material or ambient channel comes from the vertex colour
        Lanes matVertex; // the material's and the ambient's channels taken from the vertex
        Lanes ambVertex;
        F4 mat; // the material register, 0 to 255
        F4 amb; // the ambient register as fractions
    };
    // A light as the vertices of a draw read it.
    struct Light
    {
        F4 pos; // w 0
        F4 dir;
        F4 color; // as fractions
        f32 a[3];
        f32 k[3];
    };
    // A texture-coordinate generator as resolved for a draw.
    struct TexGen
    {
        enum class Source : u8
        {
            position,
            normal,
            texCoord,  // the vertex's texture coordinate `index`
            generated, // the generated coordinate `index`
            none,
        };
        enum class Kind : u8
        {
            matrix3,
            matrix2,
            color, // the first colour channel's red and green
            copy,
        };
        Source source;
        Kind kind;
        bool normalize;
        bool post;
        int index;
        Columns matrix;
        Columns postMatrix;
    };

    void resolveLights();
    void resolveChannels();
    void resolveTexGens();
    void light(GXRecordVertex const& in, F4 eye, F4 normal, Vertex& out) const;
    // The lights of the channel's mask at the vertex, per channel, before ambient and material.
    F4 lightSum(GXChanState const& chan, F4 eye, F4 normal) const;
    void generateTexCoords(GXRecordVertex const& in, Vertex& out) const;
    void drawTriangle(Vertex const& a, Vertex const& b, Vertex const& c);
    void drawLine(Vertex const& a, Vertex const& b);
    void drawPoint(Vertex const& a);
    // Inlined: every vertex of every triangle drawn goes through it.
    [[gnu::always_inline]] inline ScreenVertex toScreen(Vertex const& v) const;
    // Fills the triangle, or sets it up into the arena while one is given.
    void fillTriangle(ScreenVertex const& a, ScreenVertex const& b, ScreenVertex const& c);
    // False when the triangle has no pixel: no area, culled, or outside the scissor box.
    bool setUpTriangle(ScreenVertex const& a, ScreenVertex const& b, ScreenVertex const& c, Triangle& t) const;
    void fillTriangle(Triangle const& t);
    void setUpPlanes(ScreenVertex const* const (&v)[3], Edges const& edges, f32 area);
    // Weights of vertex 0 and 1 at a pixel's centre.
    struct Weights
    {
        f32 w0;
        f32 w1;
    };
    Weights weights(Edges const& edges, int x, int y) const;
    void shadeRow(Edges const& edges, int y, int x0, int x1);
    // Hands the pixel pipeline a triangle of constant w whose pixels it can step as integers over
    // the rectangle from pixel (x, y); false when its rows go as spans.
    bool beginAffine(Edges const& edges, int64_t area, int64_t x, int64_t y, int64_t width, int64_t height);
    // The depth at a pixel's centre.
    f32 depthAt(Edges const& edges, int x, int y) const;
    void shadePixel(int x, int y, f32 z, f32 const* attr);

    GXDrawTarget const* mTarget = nullptr;
    GXTriangleArena* mArena = nullptr; // while setting up
    GXState const* mState = nullptr;
    int mAttrCount = 0; // generated by the vertices
    int mAttrFours = 0; // carried on, in fours
    // The fours holding an attribute the pixels read, by their first attribute: only these are
    // divided by w and set up as planes.
    int mReadFours[(kAttrs + 3) / 4] = {};
    int mReadFourCount = 0;
    // The viewport as vertices are mapped onto it over a draw.
    struct Viewport
    {
        f32 left;
        f32 top;
        f32 halfWidth;
        f32 halfHeight;
        f32 far;
        f32 depthRange; // far less near
    };
    Viewport mViewport{};
    GXPixelPipeline mPixels;
    Plane mZPlane{};
    Plane mInvWPlane{};
    // The attributes' planes as Plane holds them, by field; their steps are mSpanAttr[1] and [2].
    f32 mAttrBase[kAttrs] = {};
    f32 mAttrD0[kAttrs] = {};
    f32 mAttrD1[kAttrs] = {};
    f32 mInvArea = 1.0f;
    Light mLights[8] = {};
    LitChannel mChannels[2] = {};
    u32 mChannelCount = 0;
    TexGen mTexGens[8] = {};
    // The position, normal and projection matrices by columns; the first two are those of matrix
    // mColumnsId, worked out again when a vertex names another.
    Columns mPosColumns{};
    Columns mNrmColumns{};
    Columns mProjColumns{};
    u32 mColumnsId = 0;
    f32 mSpanAttr[3][kAttrs] = {};
    // From the host, as the drawing queue's memory: a drawing worker never allocates from the
    // game's heaps.
    template <typename T> using HostVector = std::vector<T, GXHostAllocator<T>>;
    HostVector<Vertex> mVertices;
    HostVector<Vertex> mClipA;
    HostVector<Vertex> mClipB;
    HostVector<GXAffineRow> mRows; // of the triangle being filled
};
