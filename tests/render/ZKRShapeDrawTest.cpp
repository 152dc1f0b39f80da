/*
 * Checks how shape calls and the debug bucket turn into calls on the device drawer. A recording
 * drawer is given to the renderer at startup and turns those calls into lines of text, which the
 * tests compare in order. Shapes are drawn directly through the renderer's shape drawer, collected
 * in its bucket and drawn by debugDraw, or outlined by the volumes themselves. The pre and post
 * entries mark the bracket around a group of draws, so a missing or doubled bracket shows up as a
 * difference.
 */
#include "render/ZKRShapeDraw.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUPlane.h"
#include "core/math/ZKUTransform.h"
#include "render/StartedRendererTest.h"
#include "render/ZKRAABox.h"
#include "render/ZKRShapeBucket.h"
#include "render/ZKRSphere.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// %g drops trailing zeros but keeps the sign of a negative zero, so expected strings may contain
// -0. Three floats need at most about 40 characters, well within the buffer.
std::string text(ZKUVector3 const& v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g %g %g)", v.x, v.y, v.z);
    return buffer;
}

std::string text(float f)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", f);
    return buffer;
}

// Writes every device call with its shape's arguments into a log that outlives it.
class RecordingShapeDraw : public IRALShapeDraw
{
public:
    explicit RecordingShapeDraw(std::vector<std::string>& log) : mLog(log) {}

    // Colours and the last flag are not logged, so the tests say nothing about them.
    void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const&, ZKUColor const&, bool) override
    {
        mLog.push_back("line " + text(a) + text(b));
    }
    // Required by the interface but silent: a call to this one leaves no trace in the log.
    void drawEllipse(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&, ZKUColor const&, bool,
                     int) override
    {
    }
    void drawSemicircle(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&, float, ZKUColor const&,
                        bool) override
    {
    }
    void drawWireframeCone(ZKUVector3 const& a, float ra, ZKUVector3 const& b, float rb, ZKUColor const&,
                           bool) override
    {
        mLog.push_back("wireframe cone " + text(a) + text(ra) + text(b) + text(rb));
    }
    void drawCone(ZKUVector3 const& a, float ra, ZKUVector3 const& b, float rb, ZKUColor const&,
                  bool wrap) override
    {
        mLog.push_back("cone " + text(a) + text(ra) + text(b) + text(rb) + (wrap ? " wrapped" : ""));
    }
    void drawWireframeEllipsoidCone(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&,
                                    ZKUVector3 const&, ZKUColor const&, bool) override
    {
    }
    void drawPlane(ZKUVector3 const& point, ZKUVector3 const& normal, float size, ZKUColor const&, bool,
                   bool) override
    {
        mLog.push_back("plane " + text(point) + text(normal) + text(size));
    }
    void drawGrid(unsigned int, ZKUPlane const&, float, ZKUColor const&, bool) override {}
    void draw2DRect(float, float, float, float, ZKUColor const&, bool) override {}
    void drawBox(ZKUVector3 const& centre, float w, float h, float d, ZKUColor const&, bool) override
    {
        mLog.push_back("box " + text(centre) + text(ZKUVector3{w, h, d}));
    }
    void drawWireframeBox(ZKUVector3 const* corners, ZKUColor const&, bool wrap) override
    {
        // Corners 0 and 6 are opposite each other, so these two are enough to show the position
        // and size of the box.
        mLog.push_back("wireframe box " + text(corners[0]) + text(corners[6]) + (wrap ? " wrapped" : ""));
    }
    void drawSphere(ZKUVector3 const& centre, float radius, bool wireframe, ZKUColor const&,
                    unsigned int detail, bool) override
    {
        mLog.push_back("sphere " + text(centre) + text(radius) + (wireframe ? " wireframe " : " solid ") +
                       std::to_string(detail));
    }
    void drawTriangles(RALShapePoints const& vertices, bool, ZKUColor const&, bool) override
    {
        // Logs the number of vertices, not of triangles: one triangle gives 3.
        mLog.push_back("triangles " + std::to_string(vertices.size()));
    }
    void preDraw() override { mLog.push_back("pre"); }
    void postDraw() override { mLog.push_back("post"); }

private:
    std::vector<std::string>& mLog;
};

class ZKRShapeDrawTest : public StartedRendererTest
{
protected:
    // The log is a member and so already exists when the constructor body hands out a reference to
    // it.
    ZKRShapeDrawTest() { start(new RecordingShapeDraw(mLog)); }

    IZKRShapeDraw& shapes() { return *mRenderer->getShapeDraw(); }
    // The log of one step, forgotten afterwards.
    template <class Step> std::vector<std::string> logOf(Step step)
    {
        // Entries left by startup or earlier calls are dropped, so the result holds just what this
        // step draws.
        mLog.clear();
        step();
        return std::exchange(mLog, {});
    }

    std::vector<std::string> mLog;
};

TEST_F(ZKRShapeDrawTest, ShapesBuiltOnOtherShapes)
{
    using Log = std::vector<std::string>;
    ZKUVector3 const a{1, 2, 3};
    ZKUVector3 const b{4, 5, 6};
    ZKUColor const c = ZKUColor::kYellow;
    EXPECT_EQ(logOf([&] { shapes().drawPoint(a, c, false); }), (Log{"box (1 2 3)(0.02 0.02 0.02)"}));
    // A cylinder is a cone with the same radius at both ends, so the two logs must match.
    EXPECT_EQ(logOf([&] { shapes().drawCylinder(a, b, 0.5f, c, true); }),
              logOf([&] { shapes().drawCone(a, 0.5f, b, 0.5f, c, true); }));
    ZKUPlane plane;
    // The logged point is the normal times -2, the negated distance. This gives (-0, -0, -2),
    // where the zeros turn negative.
    plane.set(0, 0, 1, 2, 0.0001f);
    EXPECT_EQ(logOf([&] { shapes().drawPlane(plane, 3.0f, c, false, false); }),
              (Log{"plane (-0 -0 -2)(0 0 1)3"}));
    // Sizes are full extents, so 2, 4, 6 around the origin reach from (-1, -2, -3) to (1, 2, 3).
    EXPECT_EQ(logOf([&] { shapes().drawWireframeBox(ZKUVector3{}, 2, 4, 6, c, true); }),
              (Log{"pre", "wireframe box (-1 -2 -3)(1 2 3) wrapped", "post"}));
    EXPECT_EQ(logOf([&] { shapes().drawWireframeSphere(a, 2.0f, c, 7, false); }),
              (Log{"sphere (1 2 3)2 wireframe 7"}));
    // Three lines of length 2 run from the point along x, y and z, and share one bracket.
    EXPECT_EQ(logOf([&] { shapes().drawAxes(a, 2.0f, true); }),
              (Log{"pre", "line (1 2 3)(3 2 3)", "line (1 2 3)(1 4 3)", "line (1 2 3)(1 2 5)", "post"}));
}

TEST_F(ZKRShapeDrawTest, AnEmptyBucketDrawsNothing)
{
    // With nothing to draw, debugDraw returns false and does not even open a bracket.
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(mRenderer->debugDraw()); }), std::vector<std::string>{});
}

TEST_F(ZKRShapeDrawTest, TheBucketDrawsItsPoolsInOrderInOneBracket)
{
    ZKRShapeBucket& bucket = mRenderer->getShapeBucket();
    ZKUColor const c = ZKUColor::kGreen;
    // Shapes are added in the reverse of the order in which they are expected, so the result
    // cannot simply follow the order of adding.
    bucket.addCone({ZKUVector3{}, 1.0f, ZKUVector3{0, 1, 0}, 0.0f, c, true});
    bucket.addPlane({ZKUVector3{}, ZKUVector3{0, 1, 0}, 5.0f, c});
    bucket.addTris({RALShapePoints{ZKUVector3{}, ZKUVector3{1, 0, 0}, ZKUVector3{0, 1, 0}}, c, true});
    bucket.addSphere({ZKUVector3{0, 0, 1}, 0.5f, c, false});
    ZKUTransform placed;
    placed.setTranslation(ZKUVector3{5, 0, 0});
    // The extents here are half sizes, unlike those of drawWireframeBox. The corners are logged
    // without the translation, which reaches the device through the world matrix.
    bucket.addOBox({placed, ZKUVector3{1, 2, 3}, c, true});
    // The second vector is a direction, not an end point: (1, 1, 1) + (0, 2, 0) gives the logged
    // end (1, 3, 1).
    bucket.addLine({ZKULineSegment(ZKUVector3{1, 1, 1}, ZKUVector3{0, 2, 0}), c});

    EXPECT_EQ(
        logOf([&] { EXPECT_TRUE(mRenderer->debugDraw()); }),
        (std::vector<std::string>{"pre", "line (1 1 1)(1 3 1)", "wireframe box (-1 -2 -3)(1 2 3) wrapped",
                                  "sphere (0 0 1)0.5 solid 15", "triangles 3", "plane (0 0 0)(0 1 0)5",
                                  "wireframe cone (0 0 0)1(0 1 0)0", "post"}));
    EXPECT_EQ(mRenderer->getWorld().getTranslation(), ZKUVector3{}) << "the world matrix is restored";
    // The world matrix is set twice, once to place the box and once to restore it for the shapes
    // that follow.
    EXPECT_EQ(mpDevice->calls, (std::vector<std::string>{"world", "world"})) << "the box is drawn placed";
    bucket.clear();
    EXPECT_FALSE(mRenderer->debugDraw());
}
} // namespace

TEST_F(ZKRShapeDrawTest, VolumesOutlineThemselvesWithTheRenderersDrawer)
{
    using Log = std::vector<std::string>;
    // Built from two opposite corners, not from a centre and sizes, so the same corners appear in
    // the log.
    ZKRAABox const box(ZKUVector3{0, 0, 0}, ZKUVector3{2, 4, 6});
    EXPECT_EQ(logOf([&] { box.debugRender(ZKUColor::kRed); }),
              (Log{"pre", "wireframe box (0 0 0)(2 4 6) wrapped", "post"}));
    ZKRSphere const sphere(ZKUVector3{1, 2, 3}, 2.0f);
    // Here debugRender supplies the bracket, because drawWireframeSphere logs none of its own.
    EXPECT_EQ(logOf([&] { sphere.debugRender(ZKUColor::kRed); }),
              (Log{"pre", "sphere (1 2 3)2 wireframe 15", "post"}));
}
