/*
 * Builds a vertex and an index buffer for a grid of quads and draws them through a material's
 * effect. initGrid has to succeed before there is anything to draw; it records the rectangle and
 * the cell counts that the fill methods and the draw call read later. renderImmediate swaps in a
 * pixel-space projection and view, runs the effect's passes with the grid as their geometry, and
 * puts the saved matrices back.
 */
#include "render/ZKRScreenGrid.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRCamera.h"
#include "render/ZKRGeometryCreationUtil.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexComposer.h"
#include "render/device/IRALDevice.h"
#include "render/device/RALViewport.h"
#include "render/material/ZKREffect.h"

#include "console/MTX.h"
#include "console/OS.h"

#include <algorithm>
#include <iterator>

namespace
{
using GridVertexFormat =
    ZKRVertexComposer<ZKRVertComponentTransformedPosition,
                      ZKRVertexComposer<ZKRVertComponentTexCoords0, ZKRVertComponentEndList>>;

// x, y in pixels, z, w, u, v.
constexpr unsigned int kFloatsPerVertex = 6;

// The callback hands the description to the global renderer for registration; without a renderer
// it does nothing.
ZKRVertexDescription const* gridDescription()
{
    return GridVertexFormat::get(
        [](ZKRVertexDescription* description)
        {
            if (gR != nullptr)
            {
                gR->registerVertexDescription(description);
            }
        });
}
} // namespace

ZKRScreenGrid::ZKRScreenGrid(IZKRRenderer& renderer) : mRenderer(renderer) {}

ZKRScreenGrid::~ZKRScreenGrid()
{
    release();
}

bool ZKRScreenGrid::initGrid(ZKUVector2 const& topLeft, ZKUVector2 const& bottomRight, unsigned int columns,
                             unsigned int rows, IZKRMaterial* material)
{
    release();
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
    mpMaterial = material;
    // The 1ull operands make the sums 64-bit, so a column count of 4294967295 gives 4294967296
    // instead of wrapping to 0. A grid of 255 by 255 cells has 256 * 256 = 65536 vertices and is
    // just allowed; 256 by 255 cells need 65792 and are refused.
    unsigned long long const vertices = (columns + 1ull) * (rows + 1ull);
    if (columns == 0 || rows == 0 || vertices > kMaxVertices)
    {
        OSReport("A screen grid of %u x %u cells cannot be drawn; it is left empty.\n", columns, rows);
        mColumns = 0;
        mRows = 0;
        return false;
    }
    mColumns = columns;
    mRows = rows;
    // One of the two buffers may exist when the other could not be made, so release() runs on this
    // path too.
    if (!createEmptyBuffers())
    {
        release();
        return false;
    }
    fillVertBuffer();
    fillIndexBuffer();
    return true;
}

void ZKRScreenGrid::release()
{
    delete mpVertexBuffer;
    mpVertexBuffer = nullptr;
    delete mpIndexBuffer;
    mpIndexBuffer = nullptr;
}

bool ZKRScreenGrid::createEmptyBuffers()
{
    ZKRBufferManager* const buffers = mRenderer.getBufferMgr();
    ZKRVertexDescription const* const description = gridDescription();
    if (buffers == nullptr || description == nullptr)
    {
        return false;
    }
    // Both sizes follow from mColumns and mRows, which must be set by now. A cell is two
    // triangles, hence 6 indices: 4 by 3 cells take 5 * 4 = 20 vertices and 4 * 3 * 6 = 72
    // indices.
    mpVertexBuffer = buffers->createStaticVB(*description, getNumVertices(), true);
    mpIndexBuffer = buffers->createStaticIB(mColumns * mRows * 6, true);
    return mpVertexBuffer != nullptr && mpIndexBuffer != nullptr;
}

void ZKRScreenGrid::fillVertBuffer()
{
    auto* out = static_cast<float*>(mpVertexBuffer->lockPrivate(0, getNumVertices(), kBufferLock_Default));
    if (out == nullptr)
    {
        return;
    }
    // The divisions rely on initGrid having refused zero counts. A rectangle from x = 0 to 640 in
    // 4 columns steps by 160 pixels and by 0.25 in u.
    ZKUVector2 const step((mBottomRight.x - mTopLeft.x) / static_cast<float>(mColumns),
                          (mBottomRight.y - mTopLeft.y) / static_cast<float>(mRows));
    float const du = 1.0f / static_cast<float>(mColumns);
    float const dv = 1.0f / static_cast<float>(mRows);
    float y = mTopLeft.y;
    float v = 0.0f;
    // Vertices go out row by row, left to right, which is the order fillIndexBuffer counts on.
    // Both loops include their upper bound, since n cells have n + 1 edges.
    for (unsigned int r = 0; r <= mRows; ++r, y += step.y, v += dv)
    {
        float x = mTopLeft.x;
        float u = 0.0f;
        for (unsigned int c = 0; c <= mColumns; ++c, x += step.x, u += du)
        {
            // These six floats must keep the layout that GridVertexFormat describes.
            float const vertex[kFloatsPerVertex] = {x, y, 0.0f, 1.0f, u, v};
            out = std::copy(std::begin(vertex), std::end(vertex), out);
        }
    }
    mpVertexBuffer->unlock();
}

void ZKRScreenGrid::fillIndexBuffer()
{
    unsigned short* out = mpIndexBuffer->lockPrivate(0, mColumns * mRows * 6, kBufferLock_Default);
    if (out == nullptr)
    {
        return;
    }
    // A row holds one vertex more than it has cells, so the vertex below another lies mColumns + 1
    // further on. With 4 columns, the cell at r = 1, c = 2 has topLeft = 1 * 5 + 2 = 7 and the
    // corners 7, 8, 12 and 13. The narrowing casts lose nothing, because kMaxVertices keeps the
    // highest index at 65535.
    auto const across = static_cast<unsigned short>(mColumns + 1);
    for (unsigned short r = 0; r < mRows; ++r)
    {
        for (unsigned short c = 0; c < mColumns; ++c, out += 6)
        {
            auto const topLeft = static_cast<unsigned short>(r * across + c);
            auto const bottomLeft = static_cast<unsigned short>(topLeft + across);
            ZKRGeometryCreationUtil::createIndicesForQuad(
                topLeft, static_cast<unsigned short>(topLeft + 1), bottomLeft,
                static_cast<unsigned short>(bottomLeft + 1), out[0], out[1], out[2], out[3], out[4], out[5]);
        }
    }
    mpIndexBuffer->unlock();
}

bool ZKRScreenGrid::prepare(IRALDevice&)
{
    return mpVertexBuffer != nullptr && mpIndexBuffer != nullptr && mpVertexBuffer->bind() &&
           mpIndexBuffer->bind();
}

void ZKRScreenGrid::submit(IRALDevice& device) const
{
    device.drawIndexedPrim(kRALTriangleList, 0, 0, getNumVertices(), 0, getNumPrimitives());
}

// The view moves the origin from the top left corner to the centre and flips y; the projection
// then spans half the viewport to each side. In a 640 by 480 viewport, pixel (0, 0) becomes (-320,
// 240), the projection's top left corner.
void ZKRScreenGrid::preRender(ZKUTransform& savedProj, ZKUTransform& savedView)
{
    savedProj = mRenderer.getProj();
    savedView = mRenderer.getView();
    RALViewport viewport;
    mRenderer.getViewport(viewport);
    float const halfWidth = 0.5f * static_cast<float>(viewport.width);
    float const halfHeight = 0.5f * static_cast<float>(viewport.height);
    Mtx44 ortho;
    C_MTXOrtho(ortho, halfHeight, -halfHeight, -halfWidth, halfWidth, 0.0f, 1.0f);
    mRenderer.setProj(ZKRCamera::fromRows(ortho, 4));
    // Pixels to the projection's space: y of the screen grows downwards.
    ZKUTransform const view(ZKUMatrix(1.0f, 0.0f, 0.0f, -halfWidth, 0.0f, -1.0f, 0.0f, halfHeight, 0.0f, 0.0f,
                                      1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    mRenderer.setView(view, ZKUVector3(0.0f, 0.0f, 0.0f));
}

void ZKRScreenGrid::renderImmediate(IRALDevice& device)
{
    ZKREffect* const effect = mpMaterial ? mpMaterial->getEffect() : nullptr;
    // A missing material is caught here as well, since it leaves effect null. The return comes
    // before preRender, so the renderer's matrices are untouched.
    if (mpVertexBuffer == nullptr || mpIndexBuffer == nullptr || effect == nullptr)
    {
        return;
    }
    ZKUTransform savedProj;
    ZKUTransform savedView;
    preRender(savedProj, savedView);
    // The identity world transform leaves the vertices in pixels, which the view set by preRender
    // expects.
    mpMaterial->apply(ZKUTransform::identity(), nullptr);
    unsigned int const passes = effect->begin();
    for (unsigned int pass = 0; pass < passes; ++pass)
    {
        effect->beginPass(pass);
        effect->render(device, this, &ZKUTransform::identity());
        effect->endPass();
    }
    effect->end();
    mRenderer.setProj(savedProj);
    mRenderer.setView(savedView, ZKUVector3(0.0f, 0.0f, 0.0f));
}
