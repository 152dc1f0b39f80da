/*
 * Draws debug lines and spheres straight through GX, with position matrix 1 holding the view times
 * a model matrix. preDraw loads the view alone, so lines are given in world space, while a sphere
 * loads a matrix of its own.
 */
#include "render/device/RALShapeDrawWii.h"

#include "render/device/RALDeviceWii.h"
#include "render/device/RALGXMathWii.h"

#include "console/GX.h"

namespace
{
void sendVertex(ZKUVector3 const& p, ZKUColor const& colour)
{
    GXColor const c = RALGXMathWii::convertZKUColorToGXColor(colour);
    GXPosition3f32(p.x, p.y, p.z);
    GXColor4u8(c.r, c.g, c.b, c.a);
}
} // namespace

// The view matrix is held by reference, so later changes to it reach the next loadViewModel.
RALShapeDrawWii::RALShapeDrawWii(RALDeviceWii& device) : mView(device.getViewMatrix()), mDevice(device) {}

void RALShapeDrawWii::loadViewModel(Mtx const model)
{
    Mtx viewModel;
    PSMTXConcat(mView, model, viewModel);
    GXLoadPosMtxImm(viewModel, GX_PNMTX1);
    GXSetCurrentMtx(GX_PNMTX1);
}

void RALShapeDrawWii::preDraw()
{
    mDevice.resetDeviceStates();
    Mtx identity;
    PSMTXIdentity(identity);
    loadViewModel(identity);
}

void RALShapeDrawWii::postDraw()
{
    mDevice.resetDeviceStates();
}

void RALShapeDrawWii::drawLine(ZKUVector3 const& a, ZKUVector3 const& b, ZKUColor const& colourA,
                               ZKUColor const& colourB, bool wrap)
{
    // Without wrap the caller brackets the lines with preDraw and postDraw itself, which lets many
    // lines share one set-up.
    if (wrap)
    {
        preDraw();
    }
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    // The count must match the vertices sent before GXEnd.
    GXBegin(GX_LINES, GX_VTXFMT1, 2);
    sendVertex(a, colourA);
    sendVertex(b, colourB);
    GXEnd();
    if (wrap)
    {
        postDraw();
    }
}

void RALShapeDrawWii::drawSphere(ZKUVector3 const& centre, float radius, bool, ZKUColor const& colour,
                                 unsigned int segments, bool)
{
    GXSetChanMatColor(GX_COLOR0A0, RALGXMathWii::convertZKUColorToGXColor(colour));
    Mtx scale;
    Mtx model;
    PSMTXScale(scale, radius, radius, radius);
    PSMTXTrans(model, centre.x, centre.y, centre.z);
    // The scale applies first and the translation second, so the unit sphere grows about its own
    // centre. This matrix stays current afterwards, so preDraw is needed before more world-space
    // lines.
    PSMTXConcat(model, scale, model);
    loadViewModel(model);
    GXDrawSphere(static_cast<u8>(segments), static_cast<u8>(segments));
}
