#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUManagedPtrsPool.h"
#include "render/device/IRALShapeDraw.h"

// Debug shapes queued for the renderer's debugDraw, which draws them through its shape drawer,
// pool by pool: lines, oriented boxes, spheres, triangle sets, planes, cones. The bucket owns them
// until clear.
class ZKRShapeBucket
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(45);

    struct ShapeLine
    {
        ZKULineSegment segment;
        ZKUColor colour;
    };
    // A box of the half extents about the origin, placed by the matrix.
    struct ShapeOBox
    {
        ZKUTransform matrix;
        ZKUVector3 halfExtents;
        ZKUColor colour;
        bool wireframe;
    };
    struct ShapeSphere
    {
        ZKUVector3 centre;
        float radius;
        ZKUColor colour;
        bool wireframe;
    };
    struct ShapeTris
    {
        RALShapePoints vertices;
        ZKUColor colour;
        bool solid;
    };
    struct ShapePlane
    {
        ZKUVector3 point;
        ZKUVector3 normal;
        float size;
        ZKUColor colour;
    };
    struct ShapeCone
    {
        ZKUVector3 p0;
        float r0;
        ZKUVector3 p1;
        float r1;
        ZKUColor colour;
        bool wireframe;
    };

    void addLine(ShapeLine const& shape) { mLines.save(new (kAllocBucket) ShapeLine(shape)); }
    void addOBox(ShapeOBox const& shape) { mOBoxes.save(new (kAllocBucket) ShapeOBox(shape)); }
    void addSphere(ShapeSphere const& shape) { mSpheres.save(new (kAllocBucket) ShapeSphere(shape)); }
    void addTris(ShapeTris const& shape) { mTris.save(new (kAllocBucket) ShapeTris(shape)); }
    void addPlane(ShapePlane const& shape) { mPlanes.save(new (kAllocBucket) ShapePlane(shape)); }
    void addCone(ShapeCone const& shape) { mCones.save(new (kAllocBucket) ShapeCone(shape)); }
    // Forgets every queued shape.
    void clear();

    // True when any shape is queued.
    bool needsDraw() const;
    // Draws every queued shape through the renderer's shape drawer, none bracketed on its own.
    void draw() const;

private:
    // Destroyed in reverse: cones first.
    ZKUManagedPtrsPool<ShapeLine, kAllocBucket> mLines{true};
    ZKUManagedPtrsPool<ShapeOBox, kAllocBucket> mOBoxes{true};
    ZKUManagedPtrsPool<ShapeSphere, kAllocBucket> mSpheres{true};
    ZKUManagedPtrsPool<ShapeTris, kAllocBucket> mTris{true};
    ZKUManagedPtrsPool<ShapePlane, kAllocBucket> mPlanes{true};
    ZKUManagedPtrsPool<ShapeCone, kAllocBucket> mCones{true};
};
