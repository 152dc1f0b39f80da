#pragma once
#include "render/device/IRALShapeDraw.h"

class ZKRShapeBucket;
class ZKUTransform;

// The renderer's debug shapes in world space, each in one colour, drawn at once. The last flag of
// a drawing operation, wrap, brackets it by preDraw and postDraw.
class IZKRShapeDraw
{
public:
    virtual ~IZKRShapeDraw() = default;
    virtual void preDraw() = 0;
    virtual void postDraw() = 0;
    virtual void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colour, bool wrap) = 0;
    // A solid box of edge 0.02 at the point.
    virtual void drawPoint(ZKUVector3 const& p, ZKUColor const& colour, bool wrap) = 0;
    virtual void drawPoints(RALShapePoints const& points, ZKUColor const& colour, bool wrap) = 0;
    virtual void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colourA,
                          ZKUColor const& colourB, bool wrap) = 0;
    virtual void drawSemicircle(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                                float radius, ZKUColor const& colour, bool wrap) = 0;
    virtual void drawEllipse(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                             ZKUColor const& colour, bool wrap, int segments) = 0;
    virtual void draw2DRect(float x, float y, float width, float height, ZKUColor const& colour,
                            bool wrap) = 0;
    virtual void drawSphere(ZKUVector3 const& centre, float radius, bool wireframe, ZKUColor const& colour,
                            unsigned int detail, bool wrap) = 0;
    virtual void drawBox(ZKUVector3 const& centre, float width, float height, float depth,
                         ZKUColor const& colour, bool wrap) = 0;
    virtual void drawPlane(ZKUVector3 const& point, ZKUVector3 const& normal, float size,
                           ZKUColor const& colour, bool solid, bool wrap) = 0;
    virtual void drawPlane(ZKUPlane const& plane, float size, ZKUColor const& colour, bool solid,
                           bool wrap) = 0;
    virtual void drawGrid(unsigned int lines, ZKUPlane const& plane, float size, ZKUColor const& colour,
                          bool wrap) = 0;
    virtual void drawCylinder(ZKUVector3 const& a, ZKUVector3 const& b, float radius, ZKUColor const& colour,
                              bool wrap) = 0;
    virtual void drawCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                          ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeBox(ZKUVector3 const& centre, float width, float height, float depth,
                                  ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                                   ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeEllipsoidCone(ZKUVector3 const& apex, ZKUVector3 const& direction,
                                            ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                                            ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeBox(ZKUVector3 const* corners, ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeSphere(ZKUVector3 const& centre, float radius, ZKUColor const& colour,
                                     unsigned int detail, bool wrap) = 0;
    // Red x, green y and blue z axes of the length from the origin.
    virtual void drawAxes(ZKUVector3 const& origin, float length, bool wrap) = 0;
    // The same, turned and placed by the transform.
    virtual void drawAxes(ZKUTransform const& transform, float length, bool wrap) = 0;
    virtual void drawTriangles(RALShapePoints const& vertices, bool solid, ZKUColor const& colour,
                               bool wrap) = 0;
    // Draws the bucket's queued shapes in one bracket; false, drawing nothing, when it holds none.
    virtual bool drawShapes(ZKRShapeBucket& bucket) = 0;
};
