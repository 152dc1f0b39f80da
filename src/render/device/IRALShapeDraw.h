#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKUColor;
class ZKUPlane;

// A list of world points handed to the shape drawers.
using RALShapePoints = std::vector<ZKUVector3, ZKAllocator<ZKUVector3, static_cast<eAllocBucket>(50)>>;

// The device side of the debug shape drawer: shapes in world space, each in one colour. The last
// flag of a drawing operation, wrap, brackets it by preDraw and postDraw.
class IRALShapeDraw
{
public:
    virtual ~IRALShapeDraw() = default;
    virtual void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colourA,
                          ZKUColor const& colourB, bool wrap) = 0;
    virtual void drawEllipse(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                             ZKUColor const& colour, bool wrap, int segments) = 0;
    virtual void drawSemicircle(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                                float radius, ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                                   ZKUColor const& colour, bool wrap) = 0;
    virtual void drawCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                          ZKUColor const& colour, bool wrap) = 0;
    virtual void drawWireframeEllipsoidCone(ZKUVector3 const& apex, ZKUVector3 const& direction,
                                            ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                                            ZKUColor const& colour, bool wrap) = 0;
    virtual void drawPlane(ZKUVector3 const& point, ZKUVector3 const& normal, float size,
                           ZKUColor const& colour, bool solid, bool wrap) = 0;
    virtual void drawGrid(unsigned int lines, ZKUPlane const& plane, float size, ZKUColor const& colour,
                          bool wrap) = 0;
    virtual void draw2DRect(float x, float y, float width, float height, ZKUColor const& colour,
                            bool wrap) = 0;
    virtual void drawBox(ZKUVector3 const& centre, float width, float height, float depth,
                         ZKUColor const& colour, bool wrap) = 0;
    // Eight corners: the bottom face (y low) then the top face, each in the same turn.
    virtual void drawWireframeBox(ZKUVector3 const* corners, ZKUColor const& colour, bool wrap) = 0;
    virtual void drawSphere(ZKUVector3 const& centre, float radius, bool wireframe, ZKUColor const& colour,
                            unsigned int segments, bool wrap) = 0;
    virtual void drawTriangles(RALShapePoints const& vertices, bool solid, ZKUColor const& colour,
                               bool wrap) = 0;
    virtual void preDraw() = 0;
    virtual void postDraw() = 0;
};
