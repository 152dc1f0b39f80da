/*
 * Draws debug shapes by forwarding to the device drawer, after reducing some shapes to others: a
 * point becomes a small box, a cylinder a cone, axes three lines. preDraw and postDraw bracket a
 * batch on the device, and wrap asks a call to do its own bracketing. drawShapes opens the
 * bracket, lets the bucket draw and closes it again. mpDevice is used unchecked, so it has to be
 * valid from construction on.
 */
#include "render/ZKRShapeDraw.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUPlane.h"
#include "core/math/ZKUTransform.h"
#include "render/ZKRShapeBucket.h"

namespace
{
// Edge length of the box that stands for a point, 0.01 to either side of it.
constexpr float kPointEdge = 0.02f;
}

ZKRShapeDraw::~ZKRShapeDraw()
{
    // This object owns the device drawer from construction, so nothing else may delete it.
    delete mpDevice;
}

void ZKRShapeDraw::preDraw()
{
    mpDevice->preDraw();
}

void ZKRShapeDraw::postDraw()
{
    mpDevice->postDraw();
}

void ZKRShapeDraw::drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colour, bool wrap)
{
    // Both ends take the same colour through the two-colour overload.
    drawLine(a, b, colour, colour, wrap);
}

void ZKRShapeDraw::drawPoint(ZKUVector3 const& p, ZKUColor const& colour, bool wrap)
{
    drawBox(p, kPointEdge, kPointEdge, kPointEdge, colour, wrap);
}

void ZKRShapeDraw::drawPoints(RALShapePoints const& points, ZKUColor const& colour, bool wrap)
{
    for (ZKUVector3 const& p : points)
    {
        // wrap goes along with each point; to share one bracket over a long list, call preDraw,
        // pass false here, then call postDraw.
        drawPoint(p, colour, wrap);
    }
}

void ZKRShapeDraw::drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colourA,
                            ZKUColor const& colourB, bool wrap)
{
    mpDevice->drawLine(a, b, colourA, colourB, wrap);
}

void ZKRShapeDraw::drawSemicircle(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                                  float radius, ZKUColor const& colour, bool wrap)
{
    mpDevice->drawSemicircle(centre, axis1, axis2, radius, colour, wrap);
}

void ZKRShapeDraw::drawEllipse(ZKUVector3 const& centre, ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                               ZKUColor const& colour, bool wrap, int segments)
{
    mpDevice->drawEllipse(centre, axis1, axis2, colour, wrap, segments);
}

void ZKRShapeDraw::draw2DRect(float x, float y, float width, float height, ZKUColor const& colour, bool wrap)
{
    mpDevice->draw2DRect(x, y, width, height, colour, wrap);
}

void ZKRShapeDraw::drawSphere(ZKUVector3 const& centre, float radius, bool wireframe, ZKUColor const& colour,
                              unsigned int detail, bool wrap)
{
    mpDevice->drawSphere(centre, radius, wireframe, colour, detail, wrap);
}

void ZKRShapeDraw::drawBox(ZKUVector3 const& centre, float width, float height, float depth,
                           ZKUColor const& colour, bool wrap)
{
    mpDevice->drawBox(centre, width, height, depth, colour, wrap);
}

void ZKRShapeDraw::drawPlane(ZKUVector3 const& point, ZKUVector3 const& normal, float size,
                             ZKUColor const& colour, bool solid, bool wrap)
{
    mpDevice->drawPlane(point, normal, size, colour, solid, wrap);
}

void ZKRShapeDraw::drawPlane(ZKUPlane const& plane, float size, ZKUColor const& colour, bool solid, bool wrap)
{
    // The equation is n.p + d = 0 with a unit normal, so the plane's point nearest the origin is
    // -d n: normal (0, 1, 0) and d = -3 give (0, 3, 0). With a normal of another length and a
    // nonzero d the point would miss the plane.
    drawPlane(plane.getNormal() * -plane.getD(), plane.getNormal(), size, colour, solid, wrap);
}

void ZKRShapeDraw::drawGrid(unsigned int lines, ZKUPlane const& plane, float size, ZKUColor const& colour,
                            bool wrap)
{
    mpDevice->drawGrid(lines, plane, size, colour, wrap);
}

void ZKRShapeDraw::drawCylinder(ZKUVector3 const& a, ZKUVector3 const& b, float radius,
                                ZKUColor const& colour, bool wrap)
{
    // A cylinder is a cone with equal end radii.
    drawCone(a, radius, b, radius, colour, wrap);
}

void ZKRShapeDraw::drawCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                            ZKUColor const& colour, bool wrap)
{
    mpDevice->drawCone(a, radiusA, b, radiusB, colour, wrap);
}

void ZKRShapeDraw::drawWireframeBox(ZKUVector3 const& centre, float width, float height, float depth,
                                    ZKUColor const& colour, bool wrap)
{
    if (wrap)
    {
        preDraw();
    }
    float const x = width * 0.5f;
    float const y = height * 0.5f;
    float const z = depth * 0.5f;
    // Four corners go around the lower y face, then the four above them in the same order, so
    // corner i + 4 sits over corner i. Sizes 2, 4 and 6 put corner 0 at centre + (-1, -2, -3) and
    // corner 6 at centre + (1, 2, 3).
    ZKUVector3 const corners[8] = {
        centre + ZKUVector3{-x, -y, -z}, centre + ZKUVector3{x, -y, -z}, centre + ZKUVector3{x, -y, z},
        centre + ZKUVector3{-x, -y, z},  centre + ZKUVector3{-x, y, -z}, centre + ZKUVector3{x, y, -z},
        centre + ZKUVector3{x, y, z},    centre + ZKUVector3{-x, y, z},
    };
    drawWireframeBox(corners, colour, true);
    if (wrap)
    {
        postDraw();
    }
}

void ZKRShapeDraw::drawWireframeCone(ZKUVector3 const& a, float radiusA, ZKUVector3 const& b, float radiusB,
                                     ZKUColor const& colour, bool wrap)
{
    mpDevice->drawWireframeCone(a, radiusA, b, radiusB, colour, wrap);
}

void ZKRShapeDraw::drawWireframeEllipsoidCone(ZKUVector3 const& apex, ZKUVector3 const& direction,
                                              ZKUVector3 const& axis1, ZKUVector3 const& axis2,
                                              ZKUColor const& colour, bool wrap)
{
    mpDevice->drawWireframeEllipsoidCone(apex, direction, axis1, axis2, colour, wrap);
}

void ZKRShapeDraw::drawWireframeBox(ZKUVector3 const* corners, ZKUColor const& colour, bool wrap)
{
    mpDevice->drawWireframeBox(corners, colour, wrap);
}

void ZKRShapeDraw::drawWireframeSphere(ZKUVector3 const& centre, float radius, ZKUColor const& colour,
                                       unsigned int detail, bool wrap)
{
    if (wrap)
    {
        preDraw();
    }
    drawSphere(centre, radius, true, colour, detail, true);
    if (wrap)
    {
        postDraw();
    }
}

void ZKRShapeDraw::drawAxes(ZKUVector3 const& origin, float length, bool wrap)
{
    ZKUTransform placed;
    placed.setTranslation(origin);
    drawAxes(placed, length, wrap);
}

void ZKRShapeDraw::drawAxes(ZKUTransform const& transform, float length, bool wrap)
{
    if (wrap)
    {
        preDraw();
    }
    // Origin and tips go through the whole transform, so its scale shows in the drawn length:
    // under a scale of 2, length 1 draws 2 units. x is red, y green, z blue.
    ZKUVector3 const origin = transform.transformPosition(ZKUVector3{});
    // The lines pass false because the bracket, when asked for, is already open.
    drawLine(origin, transform.transformPosition(ZKUVector3{length, 0.0f, 0.0f}), ZKUColor::kRed, false);
    drawLine(origin, transform.transformPosition(ZKUVector3{0.0f, length, 0.0f}), ZKUColor::kGreen, false);
    drawLine(origin, transform.transformPosition(ZKUVector3{0.0f, 0.0f, length}), ZKUColor::kBlue, false);
    if (wrap)
    {
        postDraw();
    }
}

void ZKRShapeDraw::drawTriangles(RALShapePoints const& vertices, bool solid, ZKUColor const& colour,
                                 bool wrap)
{
    mpDevice->drawTriangles(vertices, solid, colour, wrap);
}

bool ZKRShapeDraw::drawShapes(ZKRShapeBucket& bucket)
{
    // An empty bucket costs no device bracket, and false tells the caller that nothing was queued.
    if (!bucket.needsDraw())
    {
        return false;
    }
    preDraw();
    // The bucket finds its drawer through gR, not through this object, so the bracket covers the
    // shapes only when both are the same drawer.
    bucket.draw();
    postDraw();
    return true;
}
