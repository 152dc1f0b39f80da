#pragma once
// The per-pixel half of the graphics stand-in's rasteriser: texture look-ups (level of detail from
// the texel footprint, min and mag filters with mipmaps, indirect offsets), the TEV stages, alpha
// compare, the depth test, blending and the pixel format's quantisation into the embedded frame
// buffer. prepare() resolves once per draw what every pixel shares (textures, where each TEV input
// comes from, constants); shadeSpan() then runs without look-ups, virtual calls or allocation.
//
// Indirect stages: an indirect stage reads its texture at its coordinate divided by its coordinate
// scale; the offsets s, t, u are the texel's alpha, blue and green bytes, cut to the stage's format
// and biased (-128 for 8 bits, +1 for fewer). A TEV stage using it wraps its own coordinate (in
// texels of its texture), adds the matrix times (s, t, u) times 2 to the matrix's scale exponent,
// in texels, and the previous stage's coordinate when asked. The level of detail always comes from
// the unmodified coordinate.
#include "console/GXState.h"

#include <cstdint>

struct GXContext;
struct GXDecodedTexture;

// Attributes interpolated across a primitive: two colours (0 to 255), then s, t, q of the eight
// texture coordinates.
constexpr int kGXColorAttr = 0;
constexpr int kGXTexAttr = 8;
constexpr int kGXAttrs = 8 + 3 * GX_MAX_TEXCOORD;

// A run of pixels on one screen row. Depth, 1/w and the attributes divided by w are linear on the
// screen: each comes as its value at the centre of pixel x0 and its steps one pixel right and down.
struct GXSpan
{
    int y;
    int x0;
    int x1; // exclusive
    f32 z;
    f32 dzdx;
    f32 invW[3];                 // value, d/dx, d/dy
    f32 const (*attr)[kGXAttrs]; // [0] values, [1] d/dx, [2] d/dy
};

// One level of a decoded texture as look-ups read it; a repeating power-of-two size wraps by a mask.
struct GXTexelLevel
{
    u64 const* texels;
    int width;
    int height;
    GXTexWrapMode wrapS;
    GXTexWrapMode wrapT;
    int maskS; // -1 unless a mask wraps
    int maskT;
};

// What the loops of the simple stages share over a draw: the stage's texture, attributes and the
// depth test.
struct GXSimpleSetUp
{
    GXTexelLevel view;
    bool linear;
    f32 size[2];
    int coord;
    bool q;
    int color;
    int offset;
    bool zEnable;
    bool zUpdate;
    GXCompare zFunc;
    bool rgb565; // the 16-bit format: colour quantised, with dither when on, and depth cut
    bool dither;
};

// What the spans of a primitive share while w is constant along them (orthographic projection):
// w, the texture coordinates' steps in 1/2^24 texel and the colour's in 1/65536 a pixel, for the
// 1/w and q they were worked out at.
struct GXAffineSteps
{
    bool ready;
    f32 invW;
    f32 qValue;
    bool affine; // false when q changes along the span
    f32 w;
    f32 scale[2];
    int64_t coordStep[2];
    int32_t colorStep[3];
    bool flat;   // the colour does not change along the span
    bool masked; // both texture coordinates wrap by a mask
};

// An integer plane: value at a triangle's reference pixel and steps right and down.
struct GXAffinePlane
{
    int64_t value;
    int64_t dx;
    int64_t dy;
};

// What the rows of a triangle of constant w share: the draw's set-up and steps, the texture
// coordinates' planes in 1/2^24 texel and the colour's in 1/65536 from pixel (x, y), the frame
// buffer and the depth's step right.
struct GXAffineTriangle
{
    GXSimpleSetUp set;
    GXAffineSteps steps;
    GXAffinePlane coord[2];
    GXAffinePlane color[3];
    int x;
    int y;
    int offsetY;
    u32* colors;
    u32* depths;
    f32 dzdx;
};

// A row of a triangle inside the scissor box and the frame buffer: its pixels first to last
// (exclusive) and the depth at the first.
struct GXAffineRow
{
    int y;
    int first;
    int last;
    f32 z;
};

class GXPixelPipeline
{
public:
    // Resolves the draw's state; false (after a counted error) when a texture it reads is missing.
    bool prepare(GXContext& context);
    // The attributes the draw reads; only these need interpolating.
    int usedAttrCount() const { return mUsedCount; }
    int const* usedAttrs() const { return mUsed; }
    void shadeSpan(GXSpan const& span);
    // A span already inside the scissor box and the frame buffer.
    void shadeInside(GXSpan const& span);
    // One stage of the common kinds, shaded by loops of their own.
    bool simpleStage() const { return mSimple != Simple::none; }
    // A new primitive (or single pixel) begins: its spans step differently from the last one's.
    void beginPrimitive() { mAffine.ready = false; }
    // A triangle of constant w (orthographic projection) under a simple stage: its texture
    // coordinates and colour become integer planes, from their values at pixel (x, y) in double
    // precision and their steps a pixel right and down, when the rectangle of width by height
    // pixels from there keeps them in range. False when its rows must be shaded as spans.
    bool beginAffineTriangle(f32 invW, int x, int y, int width, int height, double const* value,
                             f32 const* dx, f32 const* dy);
    // The rows of the triangle begun, whose depth steps by dzdx a pixel right.
    void shadeAffineRows(GXAffineRow const* rows, int count, f32 dzdx);

private:
    struct Texture
    {
        GXDecodedTexture const* decoded;
        GXTexObj const* object;
        f32 width;
        f32 height;
        bool lod; // min and mag filtering differ or levels exist: the footprint decides
        bool magLinear;
        GXTexelLevel level0;
    };
    struct IndirectStage
    {
        int coord; // attribute of s, or -1
        bool q;
        Texture const* texture;
        f32 scaleS;
        f32 scaleT;
    };
    struct Stage
    {
        int rasAttr; // attribute of the colour's red, or -1 for zero
        bool bump;   // the rasterised alpha is the indirect stage's bump alpha
        bool bumpNormalised;
        int coord; // attribute of s, or -1
        bool q;
        Texture const* texture;
        u8 rasSwap[4];
        u8 texSwap[4];
        int konst[4];
        u8 colorArg[4][3]; // bank entries of A, B, C, D for red, green and blue
        u8 alphaArg[4];
        GXTevOpState colorOp;
        GXTevOpState alphaOp;
        GXTevIndirectState indirect;
        f32 offsetMtx[2][3]; // the indirect matrix times its scale
        int dynamic;         // 0 a fixed matrix, 1 or 2 scaled by the coordinate with s or t
        int offsetMask;      // bits of each offset the format keeps
        int offsetBias;
        int bumpMask; // bits above them: the bump alpha
        // What the stage's inputs read: a bank entry no input reads is not filled.
        bool readsRas;
        bool readsTex;
        bool readsKonst;
        // The colour and the alpha combiner only pass D on (A and B zero, plain add).
        bool colorPassesD;
        bool alphaPassesD;
    };
    struct Pixel
    {
        f32 attr[kGXAttrs];
        f32 w;
        f32 dInvW[2];
        f32 const (*grad)[kGXAttrs];
    };

    // One stage taking the texture, the rasterised colour or their product, no indirect stage,
    // alpha compare that always passes, no blending, 24-bit or 16-bit colour: shaded by a loop of
    // its own (the 16-bit format per pixel, never stepped in integers).
    enum class Simple : u8
    {
        none,
        modulate,
        texture,
        color,
    };

    void shade(GXSpan const& span, int first, int last);
    template <bool kTexture, bool kColor>
    bool affineTriangle(f32 invW, int width, int height, double const* value, f32 const* dx, f32 const* dy);
    template <bool kTexture, bool kColor> void affineRowsOf(GXAffineRow const* rows, int count);
    void prepareSimple();
    bool resolveTexture(u32 map, Texture& texture);
    Simple simplePath() const;
    template <bool kTexture, bool kColor>
    void shadeSimple(GXSpan const& span, int first, int last, std::size_t row);
    void useAttr(int attr, int count);
    void prepareStage(u32 index, Stage& stage);
    void prepareIndirect(Stage& stage) const;
    bool tev(Pixel const& px, int (&out)[4]) const;
    // The stage's rasterised colour, its texel (swapped) and its combiners, in the pixel's bank.
    static void rasterised(Stage const& stage, Pixel const& px, int bump, int (&bank)[32]);
    void textured(Stage const& stage, Pixel const& px, f32 u, f32 v, int (&bank)[32]) const;
    static void combineStage(Stage const& stage, int (&bank)[32]);
    f32 levelOfDetail(Texture const& texture, Pixel const& px, int coord, bool q) const;
    // The stage's texture coordinate in texels with its indirect offset; returns the bump alpha.
    int stageCoord(Stage const& stage, Pixel const& px, int const (*indirect)[4], f32 (&prev)[2], f32& u,
                   f32& v) const;
    void readIndirect(IndirectStage const& stage, Pixel const& px, int (&out)[4]) const;
    void write(int x, int y, u32& pixel, int const (&src)[4]) const;

    GXContext* mContext = nullptr;
    GXState const* mState = nullptr;
    Texture mTextures[GX_MAX_TEXMAP] = {};
    IndirectStage mIndirect[GX_MAX_INDTEXSTAGE] = {};
    Stage mStages[GX_MAX_TEVSTAGE] = {};
    u32 mStageCount = 0;
    u32 mIndirectCount = 0;
    bool mAnyIndirect = false; // a TEV stage offsets its coordinate: every stage's coordinate counts
    Simple mSimple = Simple::none;
    bool mAlphaAlwaysPasses = false; // the alpha compare passes every pixel: no need to ask
    GXSimpleSetUp mSimpleSetUp{};
    GXAffineSteps mAffine{};
    GXAffineTriangle mTriangle{}; // the triangle begun
    int mBank[32] = {};           // registers, rasterised, texture, constant colours and the fixed values
    int mUsed[kGXAttrs] = {};
    int mUsedCount = 0;
    bool mUsedMark[kGXAttrs] = {};
};
