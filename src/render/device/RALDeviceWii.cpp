/*
 * Implements the render device on the console's graphics library. init chooses the video mode and
 * allocates the command fifo and two frame buffers; the pass methods read that mode, so init has
 * to succeed first. In a frame, the caller runs as many main passes as beginMainPasses returns,
 * each ending with a copy into the composition buffer, then flip shows that buffer and swaps the
 * two. Draws combine the bound vertex buffer, vertex description and index buffer with the current
 * matrices, and refresh the enabled lights beforehand.
 */
#include "render/device/RALDeviceWii.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/IRALLightWii.h"
#include "render/device/RALDevTextWii.h"
#include "render/device/RALDirectionalLightWii.h"
#include "render/device/RALIndexBufferWii.h"
#include "render/device/RALLockableVertexBuffer.h"
#include "render/device/RALMeshWii.h"
#include "render/device/RALPointLightWii.h"
#include "render/device/RALResult.h"
#include "render/device/RALShapeDrawWii.h"
#include "render/device/RALSpotLightWii.h"
#include "render/device/RALVertexDescriptionWii.h"

#include "console/OS.h"

#include <algorithm>

namespace
{
constexpr unsigned int kFifoSize = 0x80000;
constexpr eAllocBucket kFifoBucket = static_cast<eAllocBucket>(41);
constexpr eAllocBucket kFrameBufferBucket = static_cast<eAllocBucket>(9);
constexpr eAllocBucket kDebugBucket = static_cast<eAllocBucket>(41);
constexpr eAllocBucket kLightBucket = static_cast<eAllocBucket>(41);
// Two lines of 640 pixels: the copy that clears the spare lines of the bottom half goes here.
alignas(32) unsigned char sScratchLines[2560];

// Rounds up to a multiple of step: 650 with step 16 gives 656, while 640 stays 640.
unsigned int roundUp(unsigned int value, unsigned int step)
{
    return (value + step - 1) / step * step;
}

unsigned char toByte(float channel)
{
    // Clamps before the cast, as a float outside the byte's range would make the conversion
    // undefined. The fraction is dropped, so 0.5 gives 127.
    return static_cast<unsigned char>(std::clamp(channel * 255.0f, 0.0f, 255.0f));
}

void toMtx(ZKUTransform const& transform, Mtx out)
{
    float rows[16];
    transform.get(rows);
    // The console matrix has three rows of four, so the fourth row of the transform is left out.
    std::copy(rows, rows + 12, &out[0][0]);
}
} // namespace

RALDeviceWii::RALDeviceWii(IRALDeviceStatsListener* statsListener, ISALMemoryAllocator* graphicsMemory)
    : RALDeviceBase(statsListener), mGraphicsMemory(graphicsMemory != nullptr ? *graphicsMemory : mAllocator)
{
    PSMTXIdentity(mView);
    PSMTXIdentity(mWorld);
    // Paired with the release in the destructor, so the shared buffer is held for as long as the
    // device exists.
    RALMeshWii::acquireTempDisplayListBuffer();
}

RALDeviceWii::~RALDeviceWii()
{
    freeMemory();
    RALMeshWii::releaseTempDisplayListBuffer();
}

IRALShapeDraw* RALDeviceWii::createShapeDraw()
{
    return new (kDebugBucket) RALShapeDrawWii(*this);
}

IRALDevText* RALDeviceWii::createDevText()
{
    return new (kDebugBucket) RALDevTextWii();
}

unsigned int RALDeviceWii::frameBufferSize() const
{
    // Each pixel takes two bytes and rows are padded to 16 pixels. A 640 by 480 picture needs 640
    // * 480 * 2 = 614400 bytes, already a multiple of 32.
    return roundUp(roundUp(mpMode->fbWidth, 16) * mpMode->xfbHeight * 2, 32);
}

void RALDeviceWii::freeMemory()
{
    GXDrawDone(); // the frame buffers may still be copied into and shown
    for (void** block : {&mpCompositionBuffer, &mpDisplayBuffer, &mpFifoMemory})
    {
        // Each pointer is cleared after its block is freed, so a shutdown followed by the
        // destructor does not free a block twice.
        mGraphicsMemory.deallocate(*block);
        *block = nullptr;
    }
}

unsigned int RALDeviceWii::init(WALWindow const*, RALSetupInfo& setupInfo, bool)
{
    // Stored before isAntiAliasing is asked, which reads it. Only the pointer is kept, so the
    // setup info must outlive its use here and in flip.
    mpSetupInfo = &setupInfo;
    if (!mRenderMode.captureInfo(false))
    {
        return kRALResultNoDevice;
    }
    bool const antiAliasing = isAntiAliasing();
    // Chosen before the allocations, because frameBufferSize takes its dimensions from mpMode.
    mpMode = antiAliasing ? &mRenderMode.getAAMode() : &mRenderMode.getNormalMode();

    mpFifoMemory = mGraphicsMemory.allocate(kFifoSize, kFifoBucket);
    mpCompositionBuffer = mGraphicsMemory.allocate(frameBufferSize(), kFrameBufferBucket);
    mpDisplayBuffer = mGraphicsMemory.allocate(frameBufferSize(), kFrameBufferBucket);
    if (mpFifoMemory == nullptr || mpCompositionBuffer == nullptr || mpDisplayBuffer == nullptr)
    {
        freeMemory();
        return kRALResultNoDevice;
    }
    mpFifo = GXInit(mpFifoMemory, kFifoSize);

    if (antiAliasing)
    {
        GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
        GXSetDither(true);
    }
    else
    {
        GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    }
    // With anti-aliasing the viewport covers the whole picture height although the drawing buffer
    // holds only part of it; the passes shift the wanted part into place by scissor offset.
    setViewport(
        RALViewport{0, 0, mpMode->fbWidth, antiAliasing ? mpMode->xfbHeight : mpMode->efbHeight, 0.0f, 1.0f});

    // Without anti-aliasing the copy stretches the drawn lines to the height of the frame buffer.
    // With it, lines are copied one to one, as each pass supplies its own share of the height.
    float const yScale = antiAliasing ? 1.0f : GXGetYScaleFactor(mpMode->efbHeight, mpMode->xfbHeight);
    u32 const lines = GXSetDispCopyYScale(yScale);
    GXSetDispCopySrc(0, 0, mpMode->fbWidth, mpMode->efbHeight);
    GXSetDispCopyDst(mpMode->fbWidth, static_cast<u16>(lines));
    GXSetCopyFilter(mpMode->aa, mpMode->sample_pattern, true, mpMode->vfilter);
    GXSetDispCopyGamma(GX_GM_1_0);

    // The copy that follows puts whatever was drawn into the buffer and clears the drawing buffer
    // to black and farthest depth for the first frame.
    clearBuffers(true, true, true, ZKUColor::kBlack, 1.0f, 0);
    GXCopyDisp(mpCompositionBuffer, true);

    VIConfigure(mpMode);
    VISetNextFrameBuffer(mpCompositionBuffer);
    // The screen stays black until beginScene lifts it, so start-up contents are not shown.
    setBlack(true);
    setupGammaCorrection(setupInfo.gamma);
    VIFlush();
    // Video settings handed over by VIFlush take effect at a retrace, so init waits before it
    // returns.
    VIWaitForRetrace();
    VIWaitForRetrace();
    return kRALResultOK;
}

void RALDeviceWii::shutdown()
{
    freeMemory();
}

bool RALDeviceWii::fillDeviceCaps(RALDeviceCaps& caps)
{
    caps = RALDeviceCaps{1, 4, 1024, 1024, false, true, false, true};
    return true;
}

eRALSurfaceFormat RALDeviceWii::getDepthAndStencilFormat()
{
    return static_cast<eRALSurfaceFormat>(22);
}

unsigned int RALDeviceWii::ping()
{
    return kRALResultOK;
}

// Clears nothing at once: it sets the colour and depth that the next copy with its clear flag on
// leaves behind. The flags and the stencil value are ignored, so colour and depth are both set on
// each call. Depth is 24 bits wide, so z = 1 becomes 16777215.
void RALDeviceWii::clearBuffers(bool, bool, bool, ZKUColor const& colourValue, float z, unsigned long)
{
    GXColor const colour{toByte(colourValue.r), toByte(colourValue.g), toByte(colourValue.b),
                         toByte(colourValue.a)};
    GXSetCopyClear(colour, static_cast<u32>(std::clamp(z, 0.0f, 1.0f) * 16777215.0f));
}

void RALDeviceWii::setViewport(RALViewport const& viewport)
{
    GXSetViewport(static_cast<f32>(viewport.x), static_cast<f32>(viewport.y),
                  static_cast<f32>(viewport.width), static_cast<f32>(viewport.height), viewport.minZ,
                  viewport.maxZ);
    mViewport = viewport;
}

bool RALDeviceWii::beginScene()
{
    if (mUnblankAtFirstScene)
    {
        mUnblankAtFirstScene = false;
        setBlack(false);
    }
    return true;
}

bool RALDeviceWii::flip(ZKURect*, ZKURect*)
{
    notifyFlip();
    // The frame's copy is sent and the frame is shown once it is drawn, while the next frame is
    // recorded: only the frame before this one must be drawn by now, so that the graphics processor
    // never falls more than a frame behind.
    GXWaitDrawDone();
    GXSetDrawDone();
    VISetNextFrameBuffer(mpCompositionBuffer);
    VIFlush();
    if (mpSetupInfo != nullptr && mpSetupInfo->waitForVsync && !mVsyncOverrideDisabled)
    {
        VIWaitForRetrace();
    }
    // The buffer just handed to the video hardware must not be drawn over while it shows, so the
    // next frame is copied into the other one.
    std::swap(mpCompositionBuffer, mpDisplayBuffer);
    return true;
}

// Sets a plain untextured state in which vertex colour passes straight through one stage. It loads
// an identity position matrix but leaves mView and mWorld alone, so the next setTransformWorld or
// setTransformView brings the combined matrix back.
void RALDeviceWii::resetDeviceStates()
{
    GXColor const white{255, 255, 255, 255};
    GXClearVtxDesc();
    GXSetNumChans(1);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetCullMode(GX_CULL_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, white);
    GXSetChanMatColor(GX_COLOR0A0, white);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ZERO, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    // Testing depth before texturing is possible here because the alpha test above accepts every
    // pixel.
    GXSetZCompLoc(true);
    GXSetZMode(true, GX_LEQUAL, true);
}

// World is applied first, then view. Both setters call this, since the hardware receives only the
// product and a change to either one makes it stale.
void RALDeviceWii::loadViewWorld()
{
    Mtx viewWorld;
    PSMTXConcat(mView, mWorld, viewWorld);
    GXLoadPosMtxImm(viewWorld, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

void RALDeviceWii::setTransformWorld(ZKUTransform const& world)
{
    toMtx(world, mWorld);
    loadViewWorld();
}

void RALDeviceWii::setTransformView(ZKUTransform const& view)
{
    toMtx(view, mView);
    loadViewWorld();
}

void RALDeviceWii::setTransformProj(ZKUTransform const& proj)
{
    Mtx44 m;
    proj.get(&m[0][0]);
    // The last element tells the projections apart: it is 1 in an orthographic matrix and 0 in a
    // perspective one.
    GXSetProjection(m, m[3][3] > 0.5f ? GX_ORTHOGRAPHIC : GX_PERSPECTIVE);
}

void RALDeviceWii::setGlobalAmbient(ZKUColor const& colour)
{
    mGlobalAmbient[0] = colour.r;
    mGlobalAmbient[1] = colour.g;
    mGlobalAmbient[2] = colour.b;
    mGlobalAmbient[3] = colour.a;
}

void RALDeviceWii::getGlobalAmbient(ZKUColor& colour)
{
    colour = ZKUColor{mGlobalAmbient[0], mGlobalAmbient[1], mGlobalAmbient[2], mGlobalAmbient[3]};
}

void RALDeviceWii::lightEnable(unsigned int slot, bool enable)
{
    if (slot >= kNumLightSlots)
    {
        OSReport("Light slot %u is not one of the device's %u; it is not switched %s.\n", slot,
                 kNumLightSlots, enable ? "on" : "off");
        return;
    }
    // One bit per slot: enabling slot 3 sets the bit of value 8 and leaves the others as they are.
    // An enabled slot that holds no light is skipped by updateLights.
    mLightMask = enable ? mLightMask | (1u << slot) : mLightMask & ~(1u << slot);
}

void RALDeviceWii::setCurrentLight(int slot, IRALLightWii* light)
{
    if (slot < 0 || slot >= static_cast<int>(kNumLightSlots))
    {
        OSReport("Light slot %d is not one of the device's %u; no light is placed there.\n", slot,
                 kNumLightSlots);
        return;
    }
    mpLights[slot] = light;
}

// Clears each slot that holds the light, so that updateLights cannot call through a pointer to a
// light that is gone. The enable bits stay set.
void RALDeviceWii::releaseLight(IRALLightWii const* light)
{
    for (IRALLightWii*& slot : mpLights)
    {
        if (slot == light)
        {
            slot = nullptr;
        }
    }
}

RALDirectionalLight* RALDeviceWii::createDirectionalLight(ZKUVector3 const& direction)
{
    return new (kLightBucket) RALDirectionalLightWii(direction);
}

RALPointLight* RALDeviceWii::createPointLight(ZKUVector3 const& position, float k0, float k1, float k2)
{
    return new (kLightBucket) RALPointLightWii(position, k0, k1, k2);
}

RALSpotLight* RALDeviceWii::createSpotLight(ZKUVector3 const& position, ZKUVector3 const& direction, float k0,
                                            float k1, float k2, float innerAngle, float cutoffAngle)
{
    return new (kLightBucket) RALSpotLightWii(position, direction, k0, k1, k2, innerAngle, cutoffAngle);
}

// Runs ahead of both kinds of draw, so that the lights follow the world matrix set by then. The
// inverse is worked out once and shared by the enabled lights; with none enabled the work is
// skipped.
void RALDeviceWii::updateLights()
{
    if (mLightMask == 0)
    {
        return;
    }
    ZKUTransform inverseWorld;
    for (int row = 0; row < 3; ++row)
    {
        inverseWorld.setRow(row, ZKUVector3{mWorld[row][0], mWorld[row][1], mWorld[row][2]});
    }
    inverseWorld.setTranslation(ZKUVector3{mWorld[0][3], mWorld[1][3], mWorld[2][3]});
    inverseWorld.invert();
    for (int slot = 0; slot < 8; ++slot)
    {
        if ((mLightMask & (1u << slot)) != 0 && mpLights[slot] != nullptr)
        {
            mpLights[slot]->applyTransformedLight(slot, inverseWorld);
        }
    }
}

// Turns a primitive count into the vertex count the hardware wants. Three triangles take 9
// vertices as a list but 5 as a strip or fan, and four joined lines take 5. A count of zero gives
// zero vertices in every case, not the one or two a strip would otherwise start with.
GXPrimitive RALDeviceWii::getWiiPrimData(eRALDrawPrimitive primitive, unsigned int primCount,
                                         unsigned int& vertexCount)
{
    unsigned int const joined = primCount == 0 ? 0 : primCount + 1;
    switch (primitive)
    {
    case kRALLineList:
        vertexCount = 2 * primCount;
        return GX_LINES;
    case kRALLineStrip:
        vertexCount = joined;
        return GX_LINESTRIP;
    case kRALTriangleList:
        vertexCount = 3 * primCount;
        return GX_TRIANGLES;
    case kRALTriangleStrip:
        vertexCount = primCount == 0 ? 0 : primCount + 2;
        return GX_TRIANGLESTRIP;
    case kRALTriangleFan:
        vertexCount = primCount == 0 ? 0 : primCount + 2;
        return GX_TRIANGLEFAN;
    default:
        vertexCount = primCount;
        return GX_POINTS;
    }
}

void RALDeviceWii::setStreamSource(unsigned int, unsigned int, RALLockableVertexBuffer const* buffer)
{
    // Kept as a plain pointer, so the buffer must stay alive until the last draw from it.
    mpStreamSource = buffer;
}

void RALDeviceWii::drawPrim(eRALDrawPrimitive primitive, unsigned int startVertex, unsigned int primCount)
{
    updateLights();
    // Sent before the checks below, so the listener also hears of draws that are then skipped.
    notifyDraw(false, primitive, primCount);
    unsigned int vertexCount = 0;
    GXPrimitive const gxPrimitive = getWiiPrimData(primitive, primCount, vertexCount);
    unsigned char* vertices = boundVertices(startVertex);
    if (vertices == nullptr || !fitsOneDraw(vertexCount))
    {
        return;
    }
    // The graphics processor reads vertices from main memory, so what the processor still holds in
    // its cache has to be written out first.
    DCStoreRange(vertices, mpVertexDescription->getVertexSize() * vertexCount);
    mpVertexDescription->setArrays(vertices);
    GXBegin(gxPrimitive, mpVertexDescription->getFormatIndex(), static_cast<u16>(vertexCount));
    // Indices start at 0 because the arrays already begin at startVertex. The loop must send
    // exactly the count announced in GXBegin, or the hardware takes later commands for vertex
    // data.
    for (unsigned int i = 0; i < vertexCount; ++i)
    {
        mpVertexDescription->drawIndexedVertex(static_cast<unsigned short>(i));
    }
    GXEnd();
}

void RALDeviceWii::drawIndexedPrim(eRALDrawPrimitive primitive, int baseVertex, unsigned int minIndex,
                                   unsigned int numVertices, unsigned int startIndex, unsigned int primCount)
{
    drawIndexedPrimSetup(primitive, baseVertex, minIndex, numVertices, startIndex, primCount);
    drawIndexedPrimBlit(primitive, primCount, startIndex);
}

// Does the part of an indexed draw that comes before the indices: lights, statistics and vertex
// arrays. The arrays begin at baseVertex, so the indices sent by drawIndexedPrimBlit count from
// there.
void RALDeviceWii::drawIndexedPrimSetup(eRALDrawPrimitive primitive, int baseVertex, unsigned int,
                                        unsigned int, unsigned int, unsigned int primCount)
{
    updateLights();
    notifyDraw(true, primitive, primCount);
    if (unsigned char* vertices = boundVertices(baseVertex))
    {
        mpVertexDescription->setArrays(vertices);
    }
}

void RALDeviceWii::drawIndexedPrimBlit(eRALDrawPrimitive primitive, unsigned int primCount,
                                       unsigned int startIndex)
{
    unsigned int vertexCount = 0;
    GXPrimitive const gxPrimitive = getWiiPrimData(primitive, primCount, vertexCount);
    if (mpStreamSource == nullptr || mpVertexDescription == nullptr || mpIndexBuffer == nullptr ||
        !fitsOneDraw(vertexCount))
    {
        return;
    }
    unsigned int const available = mpIndexBuffer->getNumIndices();
    // Written as a subtraction because startIndex + vertexCount could wrap round. With 100
    // indices, a draw of 15 from 90 is refused, as only 10 remain.
    if (startIndex > available || vertexCount > available - startIndex)
    {
        OSReport("An indexed draw of %u indices from %u passes the %u bound indices; it is skipped.\n",
                 vertexCount, startIndex, available);
        return;
    }
    GXBegin(gxPrimitive, mpVertexDescription->getFormatIndex(), static_cast<u16>(vertexCount));
    mpVertexDescription->drawIndexedVertices(startIndex, startIndex + vertexCount, mpIndexBuffer->getData());
    GXEnd();
}

// Off while rendering to a texture, whatever the setup says, because the main passes then do no
// splitting or copying.
bool RALDeviceWii::isAntiAliasing() const
{
    return !mRenderToTexture && mpSetupInfo != nullptr && mpSetupInfo->antiAliasing;
}

int RALDeviceWii::beginMainPasses()
{
    return isAntiAliasing() ? 2 : 1;
}

void RALDeviceWii::beginMainPass(int pass)
{
    if (mRenderToTexture)
    {
        return;
    }
    mCurrentPass = pass;
    u32 const half = mpMode->xfbHeight / 2u;
    if (pass == 0)
    {
        GXSetScissorBoxOffset(0, 0);
        GXSetScissor(0, 0, mpMode->fbWidth, isAntiAliasing() ? half + 2 : mpMode->efbHeight);
        return;
    }
    GXSetScissor(0, half - 2, mpMode->fbWidth, half + 2);
    GXSetScissorBoxOffset(0, static_cast<s32>(half - 2));
}

void RALDeviceWii::endMainPass()
{
    if (mRenderToTexture)
    {
        return;
    }
    if (mCurrentPass == 0)
    {
        // The second argument clears the drawing buffer after the copy, which readies it for the
        // next pass or frame with the values set by clearBuffers.
        GXCopyDisp(mpCompositionBuffer, true);
    }
    else
    {
        copyAABottomPass();
    }
    mCurrentPass = -1;
}

void RALDeviceWii::copyAABottomPass()
{
    u16 const lines = static_cast<u16>(mpMode->efbHeight - 2);
    // Only the bottom edge is clamped, so at the top the filter reads the two spare lines and the
    // seam stays invisible.
    GXSetCopyClamp(GX_CLAMP_BOTTOM);
    GXSetDispCopySrc(0, 2, mpMode->fbWidth, lines);
    GXCopyDisp(static_cast<unsigned char*>(mpCompositionBuffer) + roundUp(mpMode->fbWidth, 16) * lines * 2,
               true);
    GXSetCopyClamp(GX_CLAMP_TOP | GX_CLAMP_BOTTOM);
    GXSetDispCopySrc(0, 0, mpMode->fbWidth, 2);
    // The pixels are thrown away; this copy is made for its clear, as the one above left the top
    // two lines uncleared.
    GXCopyDisp(sScratchLines, true);
    // Restores the full source area, which the copy in endMainPass relies on in the next frame.
    GXSetDispCopySrc(0, 0, mpMode->fbWidth, mpMode->efbHeight);
}

// Undoes the scissor and offset of the last pass, so that later drawing reaches the whole buffer
// unshifted.
void RALDeviceWii::endMainPasses()
{
    GXSetScissor(0, 0, mpMode->fbWidth, mpMode->efbHeight);
    GXSetScissorBoxOffset(0, 0);
}

// Finds the nearest step of a tenth, numbered 1 to 30. A gamma of 2.2 passes over 21, whose upper
// limit is 2.15, and stops at 22, whose limit is 2.25. Values outside 0.1 to 3.0 take the nearest
// end.
VIGamma RALDeviceWii::toVIGamma(float gamma)
{
    float const clamped = std::clamp(gamma, 0.1f, 3.0f);
    int k = 1;
    while (k < 30 && !(clamped < (static_cast<float>(k) + 0.5f) / 10.0f))
    {
        ++k;
    }
    return static_cast<VIGamma>(k);
}

void RALDeviceWii::setupGammaCorrection(float gamma)
{
    VISetGamma(toVIGamma(gamma));
}

void RALDeviceWii::setBlack(bool black)
{
    VISetBlack(black);
    mBlack = black;
}
