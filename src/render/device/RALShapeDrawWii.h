#pragma once
#include "render/device/IRALShapeDraw.h"

#include "console/MTX.h"

class RALDeviceWii;

// The console's debug shapes: lines and spheres; the other shapes draw nothing here.
class RALShapeDrawWii : public IRALShapeDraw
{
public:
    explicit RALShapeDrawWii(RALDeviceWii& device);

    // Two vertices of position and colour in vertex format 1; nothing else of the state changes.
    void drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colourA, ZKUColor const& colourB,
                  bool wrap) override;
    void drawEllipse(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&, ZKUColor const&, bool,
                     int) override
    {
    }
    void drawSemicircle(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&, float, ZKUColor const&,
                        bool) override
    {
    }
    void drawWireframeCone(ZKUVector3 const&, float, ZKUVector3 const&, float, ZKUColor const&, bool) override
    {
    }
    void drawCone(ZKUVector3 const&, float, ZKUVector3 const&, float, ZKUColor const&, bool) override {}
    void drawWireframeEllipsoidCone(ZKUVector3 const&, ZKUVector3 const&, ZKUVector3 const&,
                                    ZKUVector3 const&, ZKUColor const&, bool) override
    {
    }
    void drawPlane(ZKUVector3 const&, ZKUVector3 const&, float, ZKUColor const&, bool, bool) override {}
    void drawGrid(unsigned int, ZKUPlane const&, float, ZKUColor const&, bool) override {}
    void draw2DRect(float, float, float, float, ZKUColor const&, bool) override {}
    void drawBox(ZKUVector3 const&, float, float, float, ZKUColor const&, bool) override {}
    void drawWireframeBox(ZKUVector3 const*, ZKUColor const&, bool) override {}
    // A solid sphere in the material colour; the flags are not used and no state is reset.
    void drawSphere(ZKUVector3 const& centre, float radius, bool wireframe, ZKUColor const& colour,
                    unsigned int segments, bool wrap) override;
    void drawTriangles(RALShapePoints const&, bool, ZKUColor const&, bool) override {}
    // Device states reset, and the view as the position matrix.
    void preDraw() override;
    void postDraw() override;

private:
    // The view followed by model, as position matrix 1.
    void loadViewModel(Mtx const model);

    Mtx const& mView;
    RALDeviceWii& mDevice;
};
