/*
 * Turns queued debug shapes into calls on the renderer's shape drawer. draw walks the pools in a
 * fixed order and picks the drawShape overload by shape type. Shapes stay queued until clear, so
 * drawing again shows them again.
 */
#include "render/ZKRShapeBucket.h"

#include "render/IZKRShapeDraw.h"
#include "render/ZKRRenderer.h"

namespace
{
constexpr unsigned int kSphereDetail = 15;

void drawShape(ZKRShapeBucket::ShapeLine const& s, IZKRShapeDraw& draw)
{
    ZKUVector3 const& start = s.segment.getOrigin();
    draw.drawLine(start, start + s.segment.getDelta(), s.colour, false);
}

void drawShape(ZKRShapeBucket::ShapeOBox const& s, IZKRShapeDraw& draw)
{
    // The box is drawn about the origin, so its matrix is combined with the current world for the
    // call; the old world is put back below, or later shapes would inherit the placement.
    ZKUTransform const saved = gR->getWorld();
    ZKUTransform placed;
    s.matrix.mult(saved, placed);
    gR->setWorld(placed);
    // Half extents (1, 2, 3) become edge lengths 2, 4 and 6.
    ZKUVector3 const size = s.halfExtents * 2.0f;
    if (s.wireframe)
    {
        draw.drawWireframeBox(ZKUVector3{}, size.x, size.y, size.z, s.colour, false);
    }
    else
    {
        draw.drawBox(ZKUVector3{}, size.x, size.y, size.z, s.colour, false);
    }
    gR->setWorld(saved);
}

void drawShape(ZKRShapeBucket::ShapeSphere const& s, IZKRShapeDraw& draw)
{
    draw.drawSphere(s.centre, s.radius, s.wireframe, s.colour, kSphereDetail, false);
}

void drawShape(ZKRShapeBucket::ShapeTris const& s, IZKRShapeDraw& draw)
{
    draw.drawTriangles(s.vertices, s.solid, s.colour, false);
}

void drawShape(ZKRShapeBucket::ShapePlane const& s, IZKRShapeDraw& draw)
{
    draw.drawPlane(s.point, s.normal, s.size, s.colour, false, true);
}

void drawShape(ZKRShapeBucket::ShapeCone const& s, IZKRShapeDraw& draw)
{
    if (s.wireframe)
    {
        draw.drawWireframeCone(s.p0, s.r0, s.p1, s.r1, s.colour, false);
    }
    else
    {
        draw.drawCone(s.p0, s.r0, s.p1, s.r1, s.colour, false);
    }
}

// Slots can be empty, so the walk goes by slot number and tests each one. A new drawShape overload
// must be declared above this template to be found.
template <class Pool> void drawPool(Pool const& pool, IZKRShapeDraw& draw)
{
    for (unsigned int index = 0; index < pool.getNumSlots(); ++index)
    {
        if (auto const* shape = pool.get(index))
        {
            drawShape(*shape, draw);
        }
    }
}
} // namespace

void ZKRShapeBucket::clear()
{
    mLines.discardAll();
    mOBoxes.discardAll();
    mSpheres.discardAll();
    mTris.discardAll();
    mPlanes.discardAll();
    mCones.discardAll();
}

bool ZKRShapeBucket::needsDraw() const
{
    return mLines.getCount() + mOBoxes.getCount() + mSpheres.getCount() + mTris.getCount() +
               mPlanes.getCount() + mCones.getCount() >
           0;
}

void ZKRShapeBucket::draw() const
{
    // Without a renderer or a drawer nothing is drawn and the shapes stay queued.
    IZKRShapeDraw* const draw = gR != nullptr ? gR->getShapeDraw() : nullptr;
    if (draw == nullptr)
    {
        return;
    }
    drawPool(mLines, *draw);
    drawPool(mOBoxes, *draw);
    drawPool(mSpheres, *draw);
    drawPool(mTris, *draw);
    drawPool(mPlanes, *draw);
    drawPool(mCones, *draw);
}
