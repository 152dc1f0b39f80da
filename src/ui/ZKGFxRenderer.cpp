/*
 * Turns the kit's movie drawing calls into draws through one UI material. BeginDisplay builds the
 * movie-to-screen frame and resets cached state; matrix, colour transform, fill and vertex setters
 * then mostly store values. The draw calls read those values, push them into the material and
 * submit geometry, so setters must run before the draw that needs them. Masks and blend modes are
 * tracked here because later fills and draws depend on the current stencil level and blend type.
 * EndDisplay restores the projection and viewport that BeginDisplay saved, so the two calls must
 * be paired.
 */
#include "ui/ZKGFxRenderer.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKURect.h"
#include "core/math/ZKUVector3.h"
#include "input/IZKWindow.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/ZKRVertexDescription.h"
#include "render/ZKRVertexTypes.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALDeviceCaps.h"
#include "render/device/eRALDrawPrimitive.h"
#include "render/material/IZKRMaterial.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGFxMaterial.h"
#include "ui/ZKGFxTexture.h"

#include "console/MTX.h"
#include "console/OS.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// Stage descriptions per combiner mode: first pass, second (additive) pass.
constexpr unsigned kZKGFxRendererCombinerTable[ZKGFxRenderer::kNumCombinerModes][2] = {
    {0, 0}, {1, 0}, {2, 3}, {4, 0}, {5, 0}, {6, 3}, {7, 0}, {8, 9},
    {10, 11}, {2, 0}, {2, 0}, {8, 0}, {10, 0}, {4, 0}, {4, 0}};

// A one-shot triangle strip of the streaming vertex buffer: the display's background.
class ZKGFxRendererBackgroundGeom : public ZKRGeometryData
{
public:
    // firstVertex is the index that onLock returned, and primitives counts triangles, not
    // vertices: the four strip vertices of the background make 2.
    ZKGFxRendererBackgroundGeom(int firstVertex, unsigned primitives) : mFirst(firstVertex), mCount(primitives) {}
    void submit(IRALDevice& device) const override
    {
        device.drawPrim(kRALTriangleStrip, static_cast<unsigned int>(mFirst), mCount);
    }

private:
    int mFirst;
    unsigned mCount;
};

// A one-shot triangle list of the streaming vertex buffer: one batch of bitmap quads.
class ZKGFxRendererBitmapGeom : public ZKRGeometryData
{
public:
    // Here a quad costs six vertices and two triangles, so a full batch of 192 quads is 1152
    // vertices and a primitives value of 384.
    ZKGFxRendererBitmapGeom(int firstVertex, unsigned primitives) : mFirst(firstVertex), mCount(primitives) {}
    void submit(IRALDevice& device) const override
    {
        device.drawPrim(kRALTriangleList, static_cast<unsigned int>(mFirst), mCount);
    }

private:
    int mFirst;
    unsigned mCount;
};

// A vertex of declaration 2: position, colour bytes red, green, blue, alpha, texture coordinates.
struct ZKGFxRendererBitmapVertex
{
    float x, y;
    unsigned char colour[4];
    float u, v;
};
// The size is also the stride given to onLock and onBind: 8 bytes of position, 4 of colour and 8
// of texture coordinates. Padding or a new field would shift the vertices that the declaration
// reads.
static_assert(sizeof(ZKGFxRendererBitmapVertex) == 20);

// Converting a float outside the 16-bit range is undefined in C++, so the value is clamped first:
// 40000 becomes 32767. The cast then drops the fraction, so 12.7 becomes 12.
std::int16_t zkGFxRendererShort(float v)
{
    return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}
} // namespace

ZKGFxRenderer::ZKGFxRenderer(IZKWindow const& window, IRALDevice& device, IZKUResourceManager const& resources,
                             IZKGFxMaterial& material)
    : mWindow(window), mDevice(device), mResources(resources), mMaterial(material)
{
}

ZKGFxRenderer::~ZKGFxRenderer()
{
    // The loop runs over a copy because a texture that takes itself out through removeTexture
    // would otherwise change mTextures and invalidate the iterators.
    std::vector<ZKGFxTexture*> const textures = mTextures;
    for (ZKGFxTexture* texture : textures)
    {
        texture->RemoveFromRenderer();
    }
}

void ZKGFxRenderer::addTexture(ZKGFxTexture* texture)
{
    mTextures.push_back(texture);
}

// Erases every entry equal to the pointer. A pointer that is not in the list changes nothing, so
// calling this twice is harmless.
void ZKGFxRenderer::removeTexture(ZKGFxTexture* texture)
{
    mTextures.erase(std::remove(mTextures.begin(), mTextures.end(), texture), mTextures.end());
}

bool ZKGFxRenderer::GetRenderCaps(RenderCaps* caps)
{
    if (caps == nullptr)
    {
        return false;
    }
    RALDeviceCaps device;
    mDevice.fillDeviceCaps(device);
    caps->CapBits = 0x104;
    // One bit stands for one format number: 0x1B is 1 + 2 + 8 + 16, so bits 0, 1, 3 and 4.
    // BlendModes is built the same way over the blend types.
    caps->VertexFormats = 0x1B;
    caps->BlendModes = 0x36B;
    // One limit has to hold for both sides, so a device allowing 4096 by 2048 reports 2048.
    caps->MaxTextureSize = std::min(device.maxTextureWidth, device.maxTextureHeight);
    return true;
}

bool ZKGFxRenderer::init()
{
    ZKURefCountedPtr<IZKRMaterial> const material =
        mResources.loadTyped<IZKRMaterial>(ZKUResourceName(u"Materials/GFxUI.zkmat"), true, kResourceTypeMat);
    if (!material)
    {
        OSReport("The UI material %s does not load; movies are not drawn.\n", kMaterialName);
    }
    // A failed load is reported but does not return early: the null pointer goes on to the
    // material's init, and that result alone decides whether the renderer counts as initialised.
    mInitialised = mMaterial.init(material);
    return mInitialised;
}

GColor ZKGFxRenderer::transformColor(Cxform const& cxform, GColor color)
{
    static constexpr int kShift[4] = {16, 8, 0, 24}; // red, green, blue, alpha within the word
    GColor out = 0;
    for (int channel = 0; channel < 4; ++channel)
    {
        // Column 0 multiplies and column 1 adds, with the added part in 0-255 units. A channel of
        // 200 with factor 0.5 and offset 30 gives 130; with factor 1.5 and offset 0 it gives 300,
        // which is clamped to 255 so that it cannot spill into the neighbouring channel's bits.
        float const value = static_cast<float>((color >> kShift[channel]) & 0xFF) * cxform.M[channel][0] +
                            cxform.M[channel][1];
        out |= static_cast<GColor>(std::clamp(value, 0.0f, 255.0f)) << kShift[channel];
    }
    return out;
}

void ZKGFxRenderer::GetRenderStats(Stats* stats, bool reset)
{
    // The copy comes before the reset, so one call can read the totals and start a new count. A
    // null stats with reset set just clears them.
    if (stats != nullptr)
    {
        *stats = mStats;
    }
    if (reset)
    {
        mStats = Stats{};
    }
}

void ZKGFxRenderer::PushBlendMode(BlendType type)
{
    // The type in force before the push is saved even when the new one changes nothing, so pushes
    // and pops stay balanced.
    mBlendStack.push_back(mBlendType);
    auto const t = static_cast<unsigned>(type);
    // Types up to Blend_Layer do not replace the current one: content pushed as normal inside a
    // multiply clip goes on being drawn with multiply.
    if (t > Blend_Layer && t != mBlendType)
    {
        mBlendType = t;
        ApplyBlendMode(t);
    }
}

void ZKGFxRenderer::PopBlendMode()
{
    if (mBlendStack.empty())
    {
        return;
    }
    // Looks from the top of the stack down for the nearest saved type above Blend_Layer, and falls
    // back to 0. With multiply pushed over 0 and normal pushed over that, the stack is 0,
    // multiply: the first pop finds multiply and changes nothing, the second finds no such type
    // and applies 0.
    unsigned found = 0;
    for (auto it = mBlendStack.rbegin(); it != mBlendStack.rend(); ++it)
    {
        if (*it > Blend_Layer)
        {
            found = *it;
            break;
        }
    }
    // The top entry is removed after the search because it holds the type that was in force before
    // the matching push, and so is itself the first candidate.
    mBlendStack.pop_back();
    if (found != mBlendType)
    {
        mBlendType = found;
        ApplyBlendMode(found);
    }
}

void ZKGFxRenderer::ApplyMatrix(GMatrix2D const& m)
{
    // mViewportMatrix already contains the user matrix, so m needs to carry just the movie's own
    // placement. The 2D translation moves into the fourth column of the 4x4 matrix, and z passes
    // through unchanged.
    GMatrix2D const full = mViewportMatrix.Prepend(m);
    // The column-vector form: x' = M00 x + M01 y + M02, y' = M10 x + M11 y + M12.
    ZKUMatrix const matrix(full.M[0][0], full.M[0][1], 0.0f, full.M[0][2], full.M[1][0], full.M[1][1], 0.0f,
                           full.M[1][2], 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    mViewTransform = ZKUTransform(matrix);
    if (gR != nullptr)
    {
        gR->setView(mViewTransform, ZKUVector3(0.0f, 0.0f, 0.0f));
    }
}

void ZKGFxRenderer::ApplyColor(GColor color)
{
    float r = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    float g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>(color & 0xFF) / 255.0f;
    float const a = static_cast<float>(color >> 24) / 255.0f;
    // Multiply and darken do not fade through alpha, so the colour is moved toward white instead:
    // red 0.2 at alpha 0.5 becomes 1 + 0.5 * (0.2 - 1) = 0.6. At alpha 0 the result is white,
    // which leaves the target as it was.
    if (underMultiply())
    {
        r = 1.0f + a * (r - 1.0f);
        g = 1.0f + a * (g - 1.0f);
        b = 1.0f + a * (b - 1.0f);
    }
    mMaterial.setColorFactor(ZKUColor(r, g, b, a));
}

void ZKGFxRenderer::ApplyPShaderCxform(Cxform const& cxform)
{
    // Passes on the multiplying column alone. The adding column is drawn by the second pass in
    // DrawIndexedTriList. This replaces any colour factor set earlier for the same draw.
    mMaterial.setColorFactor(ZKUColor(cxform.M[0][0], cxform.M[1][0], cxform.M[2][0], cxform.M[3][0]));
}

void ZKGFxRenderer::ApplyBlendMode(unsigned type)
{
    // A display begun with viewport flag 2 uses a parallel set of blend numbers 100 higher, so
    // type 3 is sent as 103. mBlendType itself keeps the plain number, which the comparisons
    // elsewhere rely on.
    mMaterial.setBlendMode(mAlphaComposite ? type + 100 : type);
}

void ZKGFxRenderer::SetTextureCombiner(unsigned mode, unsigned pass)
{
    // Mode and pass index the table, so both are clamped to its bounds: mode 20 is treated as 14.
    // The stored mode is read back by DrawIndexedTriList to find the additive pass.
    mode = std::min(mode, kNumCombinerModes - 1);
    pass = std::min(pass, 1u);
    mMaterial.setTextureStageDesc(mode == 0 ? 0 : kZKGFxRendererCombinerTable[mode][pass]);
    mCombinerMode = mode;
    mCombinerPass = pass;
}

void ZKGFxRenderer::SetVertexDecl(int decl)
{
    if (!mDeclsFetched)
    {
        mDecls = {GetZKRVertexSP_VertexDesc(), GetZKRVertex2DPDT0_VertexDesc(), GetZKRVertexSPD_VertexDesc(),
                  GetZKRVertexSPD0D1_VertexDesc()};
        mDeclsFetched = true;
    }
    // Binding is skipped when the declaration is already current. Code that resets the device must
    // therefore set mVertexDecl to 0 first, as BeginDisplay does, or the next call would bind
    // nothing.
    if (decl != mVertexDecl && decl >= 1 && decl <= 4)
    {
        mVertexDecl = decl;
        if (ZKRVertexDescription const* const description = mDecls[static_cast<unsigned>(decl - 1)])
        {
            description->bind(mDevice);
        }
    }
    // Declaration 2 carries its own texture coordinates; the others have them generated from the
    // position. ApplyFillTexture reads this flag, so the declaration must be chosen before the
    // fill is applied.
    mTexCoordGen = decl != 2;
}

void ZKGFxRenderer::BeginDisplay(GColor background, GViewport const& viewport, float x0, float x1, float y0,
                                 float y1)
{
    // Matches none of the three draw kinds, so the first draw of the display resets the material's
    // states whichever kind it is.
    mLastDrawKind = kDrawDisplayStart;
    mAlphaComposite = (viewport.Flags & 2u) != 0;
    mDevice.resetDeviceStates();
    ZKURect window;
    mWindow.getRect(window);
    float const w = std::max(x1 - x0, 1.0f);
    float const h = std::max(y1 - y0, 1.0f);
    auto const left = static_cast<float>(viewport.Left);
    auto const top = static_cast<float>(viewport.Top);
    auto const width = static_cast<float>(std::max(viewport.Width, 1));
    auto const height = static_cast<float>(std::max(viewport.Height, 1));
    // Cuts the movie rectangle down to the part inside the window. With Left -100, Width 800, a
    // window right edge of 640 and x from 0 to 400, cx0 is 100 * 400 / 800 = 50 and cx1 is 400 *
    // 740 / 800 = 370.
    float const cx0 = viewport.Left < 0 ? x0 + (-left) * w / width : x0;
    float const cx1 = viewport.Left + viewport.Width > window.right
                          ? x0 + w * (static_cast<float>(window.right) - left) / width
                          : x0 + w;
    float const cy0 = viewport.Top < 0 ? y0 + (-top) * h / height : y0;
    float const cy1 = viewport.Top + viewport.Height > window.bottom
                          ? y0 + h * (static_cast<float>(window.bottom) - top) / height
                          : y0 + h;
    GMatrix2D frame;
    // Maps cx0 to -1 and cx1 to 1. For 50 to 370, sx is 2 / 320 = 0.00625 and the offset is
    // -1.3125, so x = 50 gives -1. The y scale is negative because movie y grows downward while
    // clip space y grows upward.
    float const sx = 2.0f / std::max(cx1 - cx0, 1e-6f);
    float const sy = -2.0f / std::max(cy1 - cy0, 1e-6f);
    frame.M[0][0] = sx;
    frame.M[0][2] = -sx * cx0 - 1.0f;
    frame.M[1][1] = sy;
    frame.M[1][2] = -sy * cy0 + 1.0f;
    // The user matrix is folded in here and read nowhere else, so a SetUserMatrix call during a
    // display takes effect at the next BeginDisplay.
    mViewportMatrix = frame.Prepend(mUserMatrix);
    mDevice.getViewport(mSavedViewport);
    // Pushes left over from an earlier display are dropped, so blending starts from type 0.
    mBlendStack.clear();
    mBlendStack.reserve(16);
    mBlendType = 0;
    mMaterial.resetStates();
    ApplyBlendMode(0);
    mVertexDecl = 0;
    mCombinerMode = 0;
    SetVertexDecl(1);
    SetTextureCombiner(1);
    // Clearing these flags makes the first BeginSubmitMask of the display query the depth-stencil
    // format again.
    mMaskTested = mStencilMasking = mDepthMasking = false;
    mStencilLevel = 0;

    // The projection and identity world go in before the background, whose vertices are in the
    // display's frame.
    if (gR != nullptr)
    {
        mSavedProjection = gR->getProj();
        Mtx44 ortho;
        C_MTXOrtho(ortho, 1.0f, -1.0f, -1.0f, 1.0f, 0.0f, 255.0f);
        gR->setProj(ZKUTransform(ZKUMatrix(ortho[0][0], ortho[0][1], ortho[0][2], ortho[0][3], ortho[1][0],
                                           ortho[1][1], ortho[1][2], ortho[1][3], ortho[2][0], ortho[2][1],
                                           ortho[2][2], ortho[2][3], ortho[3][0], ortho[3][1], ortho[3][2],
                                           ortho[3][3])));
        gR->setWorld(ZKUTransform::identity());
    }
    if ((background >> 24) != 0)
    {
        drawBackground(background, x0, x1, y0, y1);
    }
}

void ZKGFxRenderer::drawBackground(GColor background, float x0, float x1, float y0, float y1)
{
    ApplyColor(background);
    // Resets the current matrix as well, so the background ignores whatever placement was set
    // before; that placement has to be set again for later draws.
    SetMatrix(GMatrix2D());
    ApplyMatrix(mCurrentMatrix);
    mMaterial.setAlphaBlending((background >> 24) != 0xFF);
    ZKRStreamingVertexBuffer* const buffer = ZKRStreamingVertexBuffer::instance();
    void* to = nullptr;
    // Four vertices of two 16-bit values, so a stride of 4 bytes and 16 bytes in all, matching
    // declaration 1 chosen by BeginDisplay. Without a buffer or memory the background is skipped.
    int const first = buffer != nullptr ? buffer->onLock(4, 4, to) : -1;
    if (first < 0 || to == nullptr)
    {
        return;
    }
    // Strip order is top left, top right, bottom left, bottom right. The 10 units added on each
    // side keep rounding to whole units from leaving an uncovered edge.
    std::int16_t const quad[8] = {zkGFxRendererShort(x0 - 10), zkGFxRendererShort(y0 - 10),
                                  zkGFxRendererShort(x1 + 10), zkGFxRendererShort(y0 - 10),
                                  zkGFxRendererShort(x0 - 10), zkGFxRendererShort(y1 + 10),
                                  zkGFxRendererShort(x1 + 10), zkGFxRendererShort(y1 + 10)};
    std::memcpy(to, quad, sizeof quad);
    buffer->onUnlock();
    buffer->onBind(4);
    ZKGFxRendererBackgroundGeom geometry(first, 2);
    mMaterial.drawGeometry(mDevice, geometry);
}

void ZKGFxRenderer::EndDisplay()
{
    mMaterial.endFrame();
    if (gR != nullptr)
    {
        gR->setProj(mSavedProjection);
    }
    SetTextureCombiner(0);
    mDevice.resetDeviceStates();
    mDevice.setViewport(mSavedViewport);
}

void ZKGFxRenderer::FillStyleDisable()
{
    mStyles[0].mode = ZKGFxFillStyle::kNone;
    mStyles[0].fillTexture0 = FillTexture{};
}

void ZKGFxRenderer::FillStyleColor(GColor color)
{
    mStyles[0].mode = ZKGFxFillStyle::kSolid;
    // The colour transform is applied now, not at the draw, so SetCxform must come before this
    // call; a later change does not affect the stored fill.
    mStyles[0].color = transformColor(mCxform, color);
}

void ZKGFxRenderer::FillStyleBitmap(FillTexture const* fill)
{
    ZKGFxFillStyle& style = mStyles[0];
    style.mode = ZKGFxFillStyle::kBitmap;
    style.fillTexture0 = fill != nullptr ? *fill : FillTexture{};
    // A bitmap's colour comes from its texels, so the transform cannot be folded into one colour
    // as for a solid fill. It is kept in the style and applied through the material when drawing.
    style.color = 0xFFFFFFFFu;
    style.setCxform(mCxform);
}

void ZKGFxRenderer::LineStyleDisable()
{
    mStyles[1].mode = ZKGFxFillStyle::kNone;
    mStyles[1].fillTexture0 = FillTexture{};
}

void ZKGFxRenderer::LineStyleColor(GColor color)
{
    mStyles[1].mode = ZKGFxFillStyle::kSolid;
    mStyles[1].color = transformColor(mCxform, color);
}

void ZKGFxRenderer::FillStyleGouraud(GouraudFillType type, FillTexture const* t0, FillTexture const* t1,
                                     FillTexture const* t2)
{
    static_cast<void>(t2);
    // Reuses the bitmap setup for the texture and colour transform, then overwrites the mode it
    // set, so the mode assignment has to stay after this call. Without t0, t1 serves as the first
    // texture.
    FillStyleBitmap(t0 != nullptr ? t0 : t1);
    ZKGFxFillStyle& style = mStyles[0];
    style.fillTexture1 = t1 != nullptr ? *t1 : FillTexture{};
    style.mode = ZKGFxFillStyle::kGouraud;
    style.gouraudType = type;
}

void ZKGFxRenderer::SetVertexData(void const* vertices, int count, VertexFormat format)
{
    mStream.setVertexData(vertices, count, static_cast<int>(format));
}

void ZKGFxRenderer::SetIndexData(void const* indices, int count, IndexFormat format)
{
    mStream.setIndexData(indices, count, static_cast<int>(format));
}

void ZKGFxRenderer::applyFillStyle(ZKGFxFillStyle const& style)
{
    ApplyBlendMode(mBlendType);
    // Blending is needed for a colour that is not fully opaque, for a type beyond normal and for
    // vertex colours, whose alpha is not known here. The bitmap case turns it on again below
    // because its stored colour is opaque white.
    mMaterial.setAlphaBlending((style.color >> 24) != 0xFF || mBlendType > Blend_Normal ||
                               style.mode == ZKGFxFillStyle::kGouraud);
    switch (style.mode)
    {
    case ZKGFxFillStyle::kSolid:
        SetTextureCombiner(1);
        ApplyColor(style.color);
        break;
    case ZKGFxFillStyle::kBitmap:
        ApplyColor(style.color);
        mMaterial.setSampleMode(1);
        mMaterial.setAlphaBlending(true);
        SetTextureCombiner(underMultiply() ? 3 : 2);
        // Replaces the colour factor that ApplyColor set above, so the order matters: the
        // multiplying part of the transform must be the value that reaches the draw.
        ApplyPShaderCxform(style.colorTransform);
        ApplyFillTexture(style.fillTexture0, 0);
        break;
    case ZKGFxFillStyle::kGouraud:
    {
        mMaterial.setAlphaBlending(true);
        // Modes 7 and 8 are untextured, 9 has one texture and 10 has two. Under multiply or darken
        // each moves up by 4, to 11 through 14, whose table rows have no additive pass.
        unsigned mode = mStream.getVertexFormat() == Vertex_XY16iC32 ? 8 : 7;
        if (style.fillTexture0.pTexture != nullptr)
        {
            ApplyFillTexture(style.fillTexture0, 0);
            mode = 9;
            if (style.usesTwoTextures())
            {
                ApplyFillTexture(style.fillTexture1, 1);
                mode = 10;
            }
        }
        SetTextureCombiner(underMultiply() ? mode + 4 : mode);
        ApplyPShaderCxform(style.colorTransform);
        break;
    }
    default:
        break;
    }
}

void ZKGFxRenderer::ApplyFillTexture(FillTexture const& fill, unsigned stage)
{
    auto* const texture = static_cast<ZKGFxTexture*>(fill.pTexture);
    // Data that is no longer valid is made again on first use. If that fails, the stage is left
    // untouched.
    if (texture == nullptr || (!texture->IsDataValid() && !texture->Recreate()))
    {
        return;
    }
    mMaterial.setTexture(texture->getZKRTexture().get(), stage);
    mMaterial.setTextureWrapMode(static_cast<int>(fill.WrapMode), stage);
    // Shape coordinates to texture coordinates: the texture matrix, then the reported size to 0-1.
    float const w = static_cast<float>(std::max(texture->GetWidth(), 1));
    float const h = static_cast<float>(std::max(texture->GetHeight(), 1));
    GMatrix2D const& t = fill.TextureMatrix;
    // Example with a width of 256, a scale of 1 and an offset of 64: x = 64 gives (64 + 64) / 256
    // = 0.5. The sizes are raised to at least 1 above so that an empty texture cannot divide by
    // zero.
    ZKUMatrix const matrix(t.M[0][0] / w, t.M[0][1] / w, 0.0f, t.M[0][2] / w, t.M[1][0] / h, t.M[1][1] / h, 0.0f,
                           t.M[1][2] / h, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    mMaterial.setTextureTransform(ZKUTransform(matrix), stage);
    mMaterial.setUVGenEnable(mTexCoordGen, stage);
}

void ZKGFxRenderer::DrawIndexedTriList(int baseVertexIndex, int minVertexIndex, int numVertices, int startIndex,
                                       int triangleCount)
{
    if (mStream.getVertexData() == nullptr || mStream.getIndexData() == nullptr || mStream.getIndexFormat() == 0)
    {
        return;
    }
    // States left by another kind of draw are cleared when the kind changes. This must come before
    // the declaration and fill are applied, since it would wipe what they set.
    if (mLastDrawKind != kDrawTriList)
    {
        mMaterial.resetStates();
    }
    mLastDrawKind = kDrawTriList;
    ZKGFxFillStyle const& fill = mStyles[0];
    int const format = mStream.getVertexFormat();
    if (fill.mode != ZKGFxFillStyle::kGouraud)
    {
        SetVertexDecl(1);
    }
    else if (format == Vertex_XY16iC32 || format == Vertex_XY16iCF32)
    {
        SetVertexDecl(format == Vertex_XY16iC32 ? 3 : 4);
    }
    ApplyMatrix(mCurrentMatrix);
    applyFillStyle(fill);
    // The stream is given the ranges of this draw before it is submitted; if it cannot prepare
    // them, nothing is drawn or counted.
    if (!mStream.PrepareVertexData({baseVertexIndex, minVertexIndex, numVertices, startIndex, triangleCount}))
    {
        return;
    }
    mMaterial.drawGeometry(mDevice, mStream);
    mStats.Triangles += static_cast<unsigned>(triangleCount);
    mStats.Primitives += 1;
    // The additive part of a colour transform needs its own pass, because the first one only
    // multiplies. A bitmap fill outside multiply has mode 2 with second column 3, so it qualifies
    // when addFlag is set; mode 3 has 0 there and stops after one pass.
    bool const secondPass = (fill.mode == ZKGFxFillStyle::kBitmap || fill.mode == ZKGFxFillStyle::kGouraud) &&
                            kZKGFxRendererCombinerTable[mCombinerMode][1] != 0 && fill.addFlag;
    if (!secondPass)
    {
        return;
    }
    // Offsets are in 0-255 units and become 0-1: 128 gives about 0.502. Negative ones become 0,
    // since this pass can add light but not take it away.
    auto const add = [&](int channel)
    { return static_cast<float>(std::clamp(static_cast<int>(fill.colorTransform.M[channel][1]), 0, 255)) / 255.0f; };
    mMaterial.setColorFactor(ZKUColor(add(0), add(1), add(2), add(3)));
    SetTextureCombiner(mCombinerMode, 1);
    // Draws the same prepared vertices again, and the statistics count them again as well.
    mMaterial.drawGeometry(mDevice, mStream);
    mStats.Triangles += static_cast<unsigned>(triangleCount);
    mStats.Primitives += 1;
}

void ZKGFxRenderer::DrawLineStrip(int baseVertexIndex, int lineCount)
{
    if (mStream.getVertexData() == nullptr || lineCount <= 0)
    {
        return;
    }
    if (mLastDrawKind != kDrawLineStrip)
    {
        mMaterial.resetStates();
    }
    mLastDrawKind = kDrawLineStrip;
    SetVertexDecl(1);
    // Lines use style element 1 through the same path as fills; LineStyleColor stores a solid
    // colour there.
    applyFillStyle(mStyles[1]);
    ApplyMatrix(mCurrentMatrix);
    if (!mStream.prepareLineStrip(baseVertexIndex, lineCount))
    {
        return;
    }
    mMaterial.drawGeometry(mDevice, mStream);
    mStats.Lines += static_cast<unsigned>(lineCount);
    mStats.Primitives += 1;
}

GTexture* ZKGFxRenderer::CreateTexture()
{
    // The caller receives the new object. The renderer's own list holds plain pointers and does
    // not delete them.
    return new ZKGFxTexture(*this, mDevice, mResources);
}

ZKGFxTexture* ZKGFxRenderer::CreateTexture(ZKURefCountedPtr<IZKRTexture> const& texture, int width, int height)
{
    return new ZKGFxTexture(texture, *this, mDevice, mResources, width, height);
}

void ZKGFxRenderer::DrawBitmaps(BitmapDesc const* list, int listSize, int startIndex, int count,
                                GTexture const* texture, GMatrix2D const& matrix)
{
    // The kit hands its texture over as const, yet lost data is made again through it.
    auto* const kitTexture = const_cast<ZKGFxTexture*>(static_cast<ZKGFxTexture const*>(texture));
    // The range is checked against listSize before anything is set, so a bad request leaves the
    // material untouched.
    if (list == nullptr || kitTexture == nullptr || startIndex < 0 || count <= 0 || startIndex + count > listSize ||
        (!kitTexture->IsDataValid() && !kitTexture->Recreate()))
    {
        return;
    }
    if (mLastDrawKind != kDrawBitmaps)
    {
        mMaterial.resetStates();
    }
    mLastDrawKind = kDrawBitmaps;
    ApplyBlendMode(mBlendType);
    mMaterial.setSampleMode(1);
    // White, because the colour transform is already applied to the vertex colours below; a tint
    // here would apply it twice.
    mMaterial.setColorFactor(ZKUColor(1.0f, 1.0f, 1.0f, 1.0f));
    mMaterial.setAlphaBlending(true);
    IZKRTexture const& engineTexture = *kitTexture->getZKRTexture();
    unsigned const format = engineTexture.getRalInfo().surfaceFormat;
    bool const oneChannel = format == 3 || format == 9 || format == 10 || format == 11;
    // One-channel formats take mode 4 even under multiply; other formats choose between 6 and 5.
    SetTextureCombiner(oneChannel ? 4 : underMultiply() ? 6 : 5);
    mMaterial.setTexture(&engineTexture, 0);
    SetVertexDecl(2);
    mMaterial.disableAllTexCoordGen();
    mMaterial.setTextureWrapMode(1, 0);
    // Uses the matrix passed in, not the one from SetMatrix, and leaves that one unchanged.
    ApplyMatrix(matrix);
    ZKRStreamingVertexBuffer* const buffer = ZKRStreamingVertexBuffer::instance();
    for (int done = 0; done < count;)
    {
        // Splits long lists so that one lock stays within 192 quads: 500 quads are drawn as 192,
        // 192 and 116.
        int const quads = std::min(count - done, kMaxBatchQuads);
        void* to = nullptr;
        int const first = buffer != nullptr ? buffer->onLock(6 * quads, sizeof(ZKGFxRendererBitmapVertex), to) : -1;
        if (first < 0 || to == nullptr)
        {
            return;
        }
        auto* vertex = static_cast<ZKGFxRendererBitmapVertex*>(to);
        for (int i = 0; i < quads; ++i)
        {
            BitmapDesc const& quad = list[startIndex + done + i];
            GColor const c = transformColor(mCxform, quad.Color);
            // The word is unpacked byte by byte, so the order red, green, blue, alpha in memory
            // does not depend on the processor's byte order.
            unsigned char const colour[4] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                             static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 24)};
            GRectF const& r = quad.Coords;
            GRectF const& t = quad.TextureCoords;
            // Two triangles that share the diagonal from top right to bottom left; its two corners
            // are written twice because the list has no indices.
            float const corners[6][4] = {{r.Left, r.Top, t.Left, t.Top},         {r.Right, r.Top, t.Right, t.Top},
                                         {r.Left, r.Bottom, t.Left, t.Bottom},   {r.Left, r.Bottom, t.Left, t.Bottom},
                                         {r.Right, r.Top, t.Right, t.Top},       {r.Right, r.Bottom, t.Right, t.Bottom}};
            for (auto const& corner : corners)
            {
                *vertex++ = {corner[0], corner[1], {colour[0], colour[1], colour[2], colour[3]}, corner[2], corner[3]};
            }
        }
        buffer->onUnlock();
        buffer->onBind(sizeof(ZKGFxRendererBitmapVertex));
        ZKGFxRendererBitmapGeom geometry(first, static_cast<unsigned>(2 * quads));
        mMaterial.drawGeometry(mDevice, geometry);
        mStats.Primitives += 1;
        done += quads;
    }
    mStats.Triangles += static_cast<unsigned>(2 * count);
}

void ZKGFxRenderer::BeginSubmitMask(SubmitMaskMode mode)
{
    // The format is queried once per display. Depth masking is switched on in either case, but the
    // stencil path is tested first and wins when both are set.
    if (!mMaskTested && !mStencilMasking && !mDepthMasking)
    {
        mMaskTested = true;
        mDepthMasking = true;
        unsigned const format = mDevice.getDepthAndStencilFormat();
        mStencilMasking = format == 17 || format == 19 || format == 21;
    }
    ZKUColor const black(0.0f, 0.0f, 0.0f, 0.0f);
    if (mStencilMasking)
    {
        mMaterial.setColorWrite(0);
        mMaterial.setStencilEnable(true);
        switch (mode)
        {
        case Mask_Clear:
            mDevice.clearBuffers(false, false, true, black, 1.0f, 0);
            mMaterial.setStencilState(0);
            // The level starts at 1 and counts nesting. After a clear, an increment draws with
            // reference 1 and raises the level to 2; the matching decrement draws with reference 2
            // and brings it back to 1.
            mStencilLevel = 1;
            mMaterial.setStencilRef(1);
            break;
        case Mask_Increment:
            mMaterial.setStencilState(1);
            mMaterial.setStencilRef(static_cast<unsigned>(mStencilLevel));
            mStencilLevel += 1;
            break;
        case Mask_Decrement:
            mMaterial.setStencilState(2);
            mMaterial.setStencilRef(static_cast<unsigned>(mStencilLevel));
            mStencilLevel -= 1;
            break;
        }
        return;
    }
    if (mode == Mask_Clear)
    {
        mDevice.clearBuffers(false, true, false, black, 1.0f, 0);
        mMaterial.setColorWrite(1);
        mMaterial.setWriteZ(true);
        mMaterial.setZMode(3);
        return;
    }
    // The depth path has no nesting levels. Increment and decrement write no depth, so the mask
    // laid down by Mask_Clear stays in force.
    mMaterial.setColorWrite(0);
    mMaterial.setWriteZ(false);
    mMaterial.setZMode(0);
}

void ZKGFxRenderer::EndSubmitMask()
{
    mMaterial.setColorWrite(2);
    if (mStencilMasking)
    {
        mMaterial.setStencilState(3);
        // The level was already updated by BeginSubmitMask, so the masked content is tested
        // against the new nesting depth. The stencil test stays enabled until DisableMask.
        mMaterial.setStencilRef(static_cast<unsigned>(mStencilLevel));
    }
    else if (mDepthMasking)
    {
        mMaterial.setWriteZ(false);
        mMaterial.setZMode(1);
    }
}

void ZKGFxRenderer::DisableMask()
{
    mMaterial.setColorWrite(2);
    if (mStencilMasking)
    {
        // Forgets all nesting at once, however many masks were submitted; the next mask has to
        // begin with Mask_Clear, which sets the level to 1 again.
        mStencilLevel = 0;
        mMaterial.setStencilEnable(false);
    }
    else if (mDepthMasking)
    {
        mMaterial.setWriteZ(false);
        mMaterial.setZMode(0);
    }
}
