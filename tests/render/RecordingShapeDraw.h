/*
 * Collects what is drawn through the shape interface into three public lists, which a test reads
 * directly once the drawing is over. The recorded kinds share one struct, whose two vectors mean
 * something different for each kind. Nothing here empties the lists, so shapes from several frames
 * pile up in call order unless the test clears them.
 */
#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "render/IZKRShapeDraw.h"

#include <vector>

// Keeps the single-coloured lines, spheres and wireframe boxes drawn through it; every other shape
// is ignored.
class RecordingShapeDraw : public IZKRShapeDraw
{
public:
    // One record serves all three lists, so a reader has to know which list it came from before
    // using size.
    struct Shape
    {
        ZKUVector3 centre;
        ZKUVector3 size; // radius in x for a sphere
        ZKUColor colour;
    };

    void preDraw() override {}
    void postDraw() override {}
    void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colour, bool) override
    {
        // Keeps the end point as it is, not as an offset: a line from (1, 0, 0) to (3, 0, 0) has
        // size (3, 0, 0), not (2, 0, 0).
        lines.push_back({a, b, colour});
    }
    void drawPoint(ZKUVector3 const&, ZKUColor const&, bool) override {}
    void drawPoints(RALShapePoints const&, ZKUColor const&, bool) override {}
    // The overload with a colour for each end is dropped, since a record holds a single colour.
    void drawLine(ZKUVector3 const&, ZKUVector3 const&, ZKUColor const&, ZKUColor const&, bool) override {}
    void drawSemicircle(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&, float, ZKUColor const&,
                        bool) override
    {
    }
    void drawEllipse(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&, ZKUColor const&, bool,
                     int) override
    {
    }
    void draw2DRect(float, float, float, float, ZKUColor const&, bool) override {}
    void drawSphere(ZKUVector3 const& centre, float radius, bool, ZKUColor const& colour, unsigned int,
                    bool) override
    {
        spheres.push_back({centre, {radius, 0.0f, 0.0f}, colour});
    }
    void drawBox(ZKUVector3 const&, float, float, float, ZKUColor const&, bool) override {}
    void drawPlane(ZKUVector3 const&, ZKUVector3 const&, float, ZKUColor const&, bool, bool) override {}
    void drawPlane(ZKUPlane const&, float, ZKUColor const&, bool, bool) override {}
    void drawGrid(unsigned int, ZKUPlane const&, float, ZKUColor const&, bool) override {}
    void drawCylinder(ZKUVector3 const&, ZKUVector3 const&, float, ZKUColor const&, bool) override {}
    void drawCone(ZKUVector3 const&, float, ZKUVector3 const&, float, ZKUColor const&, bool) override {}
    void drawWireframeBox(ZKUVector3 const& centre, float width, float height, float depth,
                          ZKUColor const& colour, bool) override
    {
        // The extents go in as passed, width to x, height to y and depth to z, without halving.
        boxes.push_back({centre, {width, height, depth}, colour});
    }
    void drawWireframeCone(ZKUVector3 const&, float, ZKUVector3 const&, float, ZKUColor const&, bool) override
    {
    }
    void drawWireframeEllipsoidCone(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&,
                                    ZKUVector3 const&, ZKUColor const&, bool) override
    {
    }
    // Boxes given by a pointer to points are not recorded; only the overload with a centre and
    // extents above reaches the list.
    void drawWireframeBox(ZKUVector3 const*, ZKUColor const&, bool) override {}
    void drawWireframeSphere(ZKUVector3 const&, float, ZKUColor const&, unsigned int, bool) override {}
    void drawAxes(ZKUVector3 const&, float, bool) override {}
    void drawAxes(ZKUTransform const&, float, bool) override {}
    void drawTriangles(RALShapePoints const&, bool, ZKUColor const&, bool) override {}
    // Answers false and leaves the bucket untouched, so shapes handed over in a bucket do not show
    // up in the lists.
    bool drawShapes(ZKRShapeBucket&) override { return false; }

    // A line's centre is its start and its size its end.
    std::vector<Shape> lines;
    std::vector<Shape> spheres;
    std::vector<Shape> boxes;
};
