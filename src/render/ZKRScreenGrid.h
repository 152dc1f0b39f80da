#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector2.h"
#include "render/ZKRGeometryData.h"
#include "render/material/IZKRMaterial.h"

class IZKRRenderer;
class ZKRStaticIB;
class ZKRStaticVB;
class ZKUTransform;

// A rectangle of the screen in pixels, cut into columns and rows of quads, drawn with one material
// under a pixel-space orthographic projection. Texture coordinate (0, 0) lies at the top left and
// (1, 1) at the bottom right.
class ZKRScreenGrid : public ZKRGeometryData
{
public:
    // More vertices than 16-bit indices reach.
    static constexpr unsigned long long kMaxVertices = 65536;

    explicit ZKRScreenGrid(IZKRRenderer& renderer);
    ~ZKRScreenGrid() override;
    ZKRScreenGrid(ZKRScreenGrid const&) = delete;
    ZKRScreenGrid& operator=(ZKRScreenGrid const&) = delete;

    // Rebuilds the buffers. A grid of no columns or rows, or of more vertices than 16-bit indices
    // reach, is refused (false, reported) and left without buffers; so is one whose buffers cannot
    // be had.
    bool initGrid(ZKUVector2 const& topLeft, ZKUVector2 const& bottomRight, unsigned int columns,
                  unsigned int rows, IZKRMaterial* material);
    void release();
    bool prepare(IRALDevice& device) override;
    // One indexed draw of all the cells.
    void submit(IRALDevice& device) const override;
    // Draws the grid now with its material; nothing without buffers or material. The renderer's
    // projection and view are the same afterwards.
    void renderImmediate(IRALDevice& device);

    // Null before a successful initGrid.
    ZKRStaticVB* getVertexBuffer() const { return mpVertexBuffer; }
    ZKRStaticIB* getIndexBuffer() const { return mpIndexBuffer; }
    unsigned int getNumVertices() const { return (mColumns + 1) * (mRows + 1); }
    unsigned int getNumPrimitives() const { return mColumns * mRows * 2; }

private:
    bool createEmptyBuffers();
    void fillVertBuffer();
    void fillIndexBuffer();
    void preRender(ZKUTransform& savedProj, ZKUTransform& savedView);

    ZKRStaticVB* mpVertexBuffer = nullptr;
    ZKRStaticIB* mpIndexBuffer = nullptr;
    ZKURefCountedPtr<IZKRMaterial> mpMaterial;
    ZKUVector2 mTopLeft{0.0f, 0.0f};
    ZKUVector2 mBottomRight{1.0f, 1.0f};
    unsigned int mColumns = 1;
    unsigned int mRows = 1;
    IZKRRenderer& mRenderer;
};
