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
#include "console/GXDrawTarget.h"
#include "console/GXState.h"

#include <cstdint>

struct GXDecodedTexture;
class GXTextureCache;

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
    u32 const* texels;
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
    bool prepare(GXDrawTarget const& target);
    // The decoded textures of the maps the draw's stages read, in the order the stages read them;
    // false (after a counted error) at the first that is missing. Maps not read stay null.
    static bool resolveTextures(GXState const& state, GXTextureCache& cache,
                                GXDecodedTexture const* (&decoded)[GX_MAX_TEXMAP]);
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
        // Bank entries of A, B, C, D for red, green and blue and for alpha; the swap tables are
        // folded in, so that the rasterised colour and the texel fill the bank unswapped.
        u8 colorArg[4][3];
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
    // The general stages shade a span's pixels in runs of up to kRun: every stage works out its
    // inputs and combiners for all the run's pixels before the next stage starts. Rows hold a
    // value per pixel; vector loops read them in whole blocks of 8, past the run's last pixel.
    static constexpr int kRun = 64;
    struct Run
    {
        int count; // the pixels shaded: those the depth test passed when it comes first
        int x[kRun];
        u32 z[kRun];
        alignas(16) f32 offset[kRun]; // from the span's first pixel
        alignas(16) f32 w[kRun];
        alignas(16) f32 attr[kGXAttrs][kRun];
        alignas(16) f32 u[kRun]; // the stage's texture coordinate, in texels
        alignas(16) f32 v[kRun];
        int bump[kRun];
        f32 prev[kRun][2]; // the last stage's coordinate, which an indirect stage may add
        int indirect[kRun][GX_MAX_INDTEXSTAGE][4];
        alignas(16) u32 texels[kRun]; // the stage's texels, filtered, as colour words
        // The TEV bank: registers, rasterised, texture and constant colours and the fixed values.
        alignas(16) s16 bank[32][kRun];
        alignas(16) s16 alpha[kRun]; // a stage's alpha until its colour is stored
    };
    // How a combiner works out its channels.
    enum class Combine : u8
    {
        passD,
        sum,
        compareAll,  // one compare of red, green-red or blue-green-red for every channel
        compareEach, // each channel compared on its own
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
    void useTexture(u32 map, GXDecodedTexture const* decoded);
    Simple simplePath() const;
    template <bool kTexture, bool kColor>
    void shadeSimple(GXSpan const& span, int first, int last, std::size_t row);
    void useAttr(int attr, int count);
    void prepareStage(u32 index, Stage& stage);
    // The entry the stage reads for an input entry, through its swap tables.
    static u8 swapped(Stage const& stage, u8 entry);
    // The registers the stages leave their results in, and those read before any stage writes them.
    void prepareRegisters();
    void prepareIndirect(Stage& stage) const;
    // The rows of a span from first to last (exclusive) in runs.
    void shadeRuns(GXSpan const& span, int first, int last, std::size_t row);
    // The run's pixels from first to last: depth tested first when nothing after the stages can
    // drop a pixel; false when none is left.
    bool beginRun(GXSpan const& span, int first, int last, std::size_t row);
    void interpolateRun(GXSpan const& span);
    void runStages(GXSpan const& span);
    // Fills the register rows the stages read before writing them.
    void initialRegisters();
    // The stage's texture coordinates in texels with their indirect offsets, and bump alphas.
    void stageCoords(Stage const& stage);
    // The stage's rasterised colour, its texels and its constants in the bank's rows, unswapped:
    // the stage's input entries hold its swap tables.
    void rasterisedRows(Stage const& stage);
    void textureRows(Stage const& stage, GXSpan const& span);
    void konstRows(Stage const& stage);
    void combineRows(Stage const& stage);
    // Calls combine.operator()<kKind>() with the way a combiner of the operation works.
    template <typename Combiner> static void withCombine(GXTevOp op, bool passesD, Combiner const& combine);
    template <Combine kKind> void combineColorRows(Stage const& stage);
    template <Combine kKind> void combineAlphaRows(Stage const& stage);
    // The run's results through alpha compare, the late depth test and blending.
    void finishRun(GXSpan const& span, std::size_t row);
    // The run's colours stored in the pixel format when no pixel drops and nothing blends.
    void storeRun(GXSpan const& span, std::size_t row);
    f32 levelOfDetail(Texture const& texture, GXSpan const& span, int k, int coord, bool q) const;
    // Offsets the coordinate (u, v) of pixel k by the stage's indirect stage; returns the bump alpha.
    int offsetCoord(Stage const& stage, int k, f32 (&prev)[2], f32& u, f32& v) const;
    void readIndirect(IndirectStage const& stage, int k, int (&out)[4]) const;
    void write(int x, int y, u32& pixel, int const (&src)[4]) const;

    GXState const* mState = nullptr;
    u32* mColors = nullptr; // the embedded frame buffer
    u32* mDepths = nullptr;
    Texture mTextures[GX_MAX_TEXMAP] = {};
    IndirectStage mIndirect[GX_MAX_INDTEXSTAGE] = {};
    Stage mStages[GX_MAX_TEVSTAGE] = {};
    u32 mStageCount = 0;
    u32 mIndirectCount = 0;
    bool mAnyIndirect = false; // a TEV stage offsets its coordinate: every stage's coordinate counts
    Simple mSimple = Simple::none;
    bool mAlphaAlwaysPasses = false; // the alpha compare passes every pixel: no need to ask
    bool mDepthFirst = false;        // the depth test comes before the stages
    bool mPlainWrite = false;        // see storeRun
    GXSimpleSetUp mSimpleSetUp{};
    GXAffineSteps mAffine{};
    GXAffineTriangle mTriangle{}; // the triangle begun
    int mRegisters[16] = {};      // the registers' values as each span starts
    u32 mInitRows = 0;            // bank rows of registers read before a stage writes them
    int mColorOut = GX_TEVPREV;   // the registers the last stage writes
    int mAlphaOut = GX_TEVPREV;
    Run mRun{};
    int mUsed[kGXAttrs] = {};
    int mUsedCount = 0;
    bool mUsedMark[kGXAttrs] = {};
};
