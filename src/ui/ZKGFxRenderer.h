#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "flashkit/GRenderer.h"
#include "render/device/RALViewport.h"
#include "ui/ZKGFxFillStyle.h"
#include "ui/ZKGFxVertexStream.h"

#include <array>
#include <vector>

class IRALDevice;
class IZKGFxMaterial;
class IZKRTexture;
class ZKGFxTexture;
class IZKUResourceManager;
class IZKWindow;
class ZKRVertexDescription;

// The kit's renderer on the engine: movie drawing goes through the render device, the renderer's
// transforms and streaming buffers, and the one UI material whose parameters pick the graphics
// states. The Flash layout factory makes it with the UI material, calls init and hands it to the
// kit's render configuration when init succeeds.
class ZKGFxRenderer : public GRenderer
{
public:
    static constexpr char const* kMaterialName = "Materials/GFxUI.zkmat";
    // Texture-combiner modes: 0 end of a display, 1 solid colour, 2 bitmap fill, 3 bitmap fill under
    // multiply or darken; the table's second column is the additive pass.
    static constexpr unsigned kNumCombinerModes = 15;
    // Quads of one bitmap batch at most.
    static constexpr int kMaxBatchQuads = 192;

    ZKGFxRenderer(IZKWindow const& window, IRALDevice& device, IZKUResourceManager const& resources,
                  IZKGFxMaterial& material);
    ~ZKGFxRenderer() override;

    // Loads the UI material resource and binds the UI material to it; false without it.
    bool init();
    bool isInitialised() const { return mInitialised; }

    void SetUserMatrix(GMatrix2D const& matrix) override { mUserMatrix = matrix; }
    void PushBlendMode(BlendType type) override;
    void PopBlendMode() override;
    void GetRenderStats(Stats* stats, bool reset) override;
    // Capability bits 0x104, vertex formats 0, 1, 3 and 4, blend types 0, 1, 3, 5, 6, 8 and 9, and
    // the smaller of the device's largest texture sides.
    bool GetRenderCaps(RenderCaps* caps) override;
    GTexture* CreateTexture() override;
    // A kit texture around an engine texture, reporting the given size.
    ZKGFxTexture* CreateTexture(ZKURefCountedPtr<IZKRTexture> const& texture, int width, int height);
    // The kit textures of this renderer; the renderer takes them out when it goes.
    void addTexture(ZKGFxTexture* texture);
    void removeTexture(ZKGFxTexture* texture);
    void BeginSubmitMask(SubmitMaskMode mode) override;
    void EndSubmitMask() override;
    void DisableMask() override;
    void DrawBitmaps(BitmapDesc const* list, int listSize, int startIndex, int count, GTexture const* texture,
                     GMatrix2D const& matrix) override;
    void BeginDisplay(GColor background, GViewport const& viewport, float x0, float x1, float y0,
                      float y1) override;
    void EndDisplay() override;
    void SetMatrix(GMatrix2D const& matrix) override { mCurrentMatrix = matrix; }
    void SetCxform(Cxform const& cxform) override { mCxform = cxform; }
    void FillStyleDisable() override;
    void FillStyleColor(GColor color) override;
    void FillStyleBitmap(FillTexture const* fill) override;
    void LineStyleDisable() override;
    void LineStyleColor(GColor color) override;
    void FillStyleGouraud(GouraudFillType type, FillTexture const* t0, FillTexture const* t1,
                          FillTexture const* t2) override;
    void DrawLineStrip(int baseVertexIndex, int lineCount) override;
    void SetVertexData(void const* vertices, int count, VertexFormat format) override;
    void SetIndexData(void const* indices, int count, IndexFormat format) override;
    void DrawIndexedTriList(int baseVertexIndex, int minVertexIndex, int numVertices, int startIndex,
                            int triangleCount) override;

    // The colour with the transform applied, each channel clamped to 0-255.
    static GColor transformColor(Cxform const& cxform, GColor color);

private:
    enum DrawKind
    {
        kDrawLineStrip = 0,
        kDrawTriList = 1,
        kDrawBitmaps = 2,
        kDrawDisplayStart = 3
    };

    bool underMultiply() const { return mBlendType == Blend_Multiply || mBlendType == 6; }
    void ApplyMatrix(GMatrix2D const& m);
    void ApplyColor(GColor color);
    void ApplyPShaderCxform(Cxform const& cxform);
    void ApplyBlendMode(unsigned type);
    void SetTextureCombiner(unsigned mode, unsigned pass = 0);
    void SetVertexDecl(int decl);
    void applyFillStyle(ZKGFxFillStyle const& style);
    // Sets a style's texture with its wrap mode and texture matrix on a stage.
    void ApplyFillTexture(FillTexture const& fill, unsigned stage);
    void drawBackground(GColor background, float x0, float x1, float y0, float y1);

    std::vector<unsigned> mBlendStack;
    GMatrix2D mUserMatrix;
    GMatrix2D mViewportMatrix;
    GMatrix2D mCurrentMatrix;
    Cxform mCxform;
    RALViewport mSavedViewport;
    Stats mStats;
    ZKGFxVertexStream mStream;
    int mVertexDecl = 0;
    bool mTexCoordGen = true;
    ZKUTransform mViewTransform;
    ZKUTransform mSavedProjection;
    bool mAlphaComposite = false;
    unsigned mBlendType = 0;
    unsigned mCombinerMode = 0;
    unsigned mCombinerPass = 0;
    bool mInitialised = false;
    // Masks use the stencil buffer when the depth-stencil format has one, else the depth buffer.
    bool mMaskTested = false;
    bool mStencilMasking = false;
    bool mDepthMasking = false;
    int mStencilLevel = 0;
    IZKWindow const& mWindow;
    IRALDevice& mDevice;
    IZKUResourceManager const& mResources;
    IZKGFxMaterial& mMaterial;
    int mLastDrawKind = kDrawDisplayStart;
    std::array<ZKRVertexDescription*, 4> mDecls{};
    bool mDeclsFetched = false;
    // The fill style (element 0) and line style (element 1).
    std::array<ZKGFxFillStyle, 2> mStyles;
    std::vector<ZKGFxTexture*> mTextures;
};
