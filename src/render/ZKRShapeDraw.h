/*
 * Declares a drawer that stands between callers and the device for debug shapes. Callers either
 * pass wrap as true for a single shape, or call preDraw, draw several with false and call
 * postDraw; drawShapes puts such a bracket around a whole bucket. Overloads that take simpler
 * input feed the ones that reach the device.
 */
#pragma once
#include "render/IZKRShapeDraw.h"

// The renderer's debug shape drawer over the device's: points, cylinders, planes given as
// equations, boxes from centre and sizes, wireframe spheres and axes are built here, the rest is
// the device's.
class ZKRShapeDraw : public IZKRShapeDraw
{
public:
    // Takes the device drawer.
    explicit ZKRShapeDraw(IRALShapeDraw* device) : mpDevice(device) {}
    // Copying is barred because the destructor deletes the device drawer; two copies would delete
    // it twice.
    ZKRShapeDraw(ZKRShapeDraw const&) = delete;
    ZKRShapeDraw& operator=(ZKRShapeDraw const&) = delete;
    ~ZKRShapeDraw() override;
    // Pairs with postDraw; shapes drawn between the two should pass wrap as false.
    void preDraw() override;
    void postDraw() override;
    void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colour, bool wrap) override;
    void drawPoint(ZKUVector3 const& p, ZKUColor const& colour, bool wrap) override;
    void drawPoints(RALShapePoints const& points, ZKUColor const& colour, bool wrap) override;
    // colourA belongs to the end a, colourB to b.
    void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colourA, ZKUColor const& colourB,
                  bool wrap) override;
    void drawSemicircle(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                        float radius, ZKUColor const& colour, bool wrap) override;
    void drawEllipse(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                     ZKUColor const& colour, bool wrap, int segments) override;
    void draw2DRect(float x, float y, float width, float height, ZKUColor const& colour, bool wrap) override;
    void drawSphere(ZKUVector3 const& centre, float radius, bool wireframe, ZKUColor const& colour,
                    unsigned int detail, bool wrap) override;
    void drawBox(ZKUVector3 const& centre, float width, float height, float depth, ZKUColor const& colour,
                 bool wrap) override;
    void drawPlane(ZKUVector3 const& point, ZKUVector3 const& normal, float size, ZKUColor const& colour,
                   bool solid, bool wrap) override;
    // Expects a unit normal, since a point on the plane is worked out from the normal and d.
    void drawPlane(ZKUPlane const& plane, float size, ZKUColor const& colour, bool solid, bool wrap) override;
    void drawGrid(unsigned int lines, ZKUPlane const& plane, float size, ZKUColor const& colour,
                  bool wrap) override;
    // One radius serves both ends, through drawCone.
    void drawCylinder(ZKUVector3 const& a, ZKUVector3 const& b, float radius, ZKUColor const& colour,
                      bool wrap) override;
    void drawCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                  ZKUColor const& colour, bool wrap) override;
    // Takes full sizes, not half extents: width along x, height along y, depth along z, with
    // centre in the middle.
    void drawWireframeBox(ZKUVector3 const& centre, float width, float height, float depth,
                          ZKUColor const& colour, bool wrap) override;
    void drawWireframeCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                           ZKUColor const& colour, bool wrap) override;
    void drawWireframeEllipsoidCone(ZKUVector3 const& apex, ZKUVector3 const& direction,
                                    ZKUVector3 const& axis1, ZKUVector3 const& axis2, ZKUColor const& colour,
                                    bool wrap) override;
    // corners must point at eight positions, in the order the centre-and-sizes overload builds
    // them.
    void drawWireframeBox(ZKUVector3 const* corners, ZKUColor const& colour, bool wrap) override;
    // Reaches the device through drawSphere with its wireframe flag set.
    void drawWireframeSphere(ZKUVector3 const& centre, float radius, ZKUColor const& colour,
                             unsigned int detail, bool wrap) override;
    // Draws axes parallel to the current world's, as only a translation is applied.
    void drawAxes(ZKUVector3 const& origin, float length, bool wrap) override;
    void drawAxes(ZKUTransform const& transform, float length, bool wrap) override;
    void drawTriangles(RALShapePoints const& vertices, bool solid, ZKUColor const& colour,
                       bool wrap) override;
    // The shapes remain in the bucket afterwards; emptying it is left to the caller.
    bool drawShapes(ZKRShapeBucket& bucket) override;

private:
    // Owned, and used without a null check by the drawing calls.
    IRALShapeDraw* mpDevice;
};
