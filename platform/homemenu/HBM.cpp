/*
 * Keeps the whole menu in one Library object and turns remote states into a choice and a set of
 * quads. Until HBMCreate has run with data, HBMCalc chooses nothing and HBMDraw paints nothing.
 * HBMCalc stores each remote's buttons and pointer, and HBMDraw later paints from that copy. Hit
 * test and drawing share the same rectangles in pointer units, and the stretch is applied to
 * buttons and pointers alike, so what is seen under a pointer is what A chooses.
 */
#include "homemenu/HBM.h"

#include "console/GX.h"
#include "console/MTX.h"

#include <utility>

namespace
{
constexpr s32 kRemotes = 4;
constexpr f32 kHalfWidth = 304.0f;
constexpr f32 kHalfHeight = 228.0f;
// The buttons' centres and half sizes, in pointer units (-1..1, y down as the pointer gives it).
constexpr f32 kButtonCentreX[3] = {-0.55f, 0.0f, 0.55f};
// The row spans -0.77..-0.33, -0.22..0.22 and 0.33..0.77, so no two buttons overlap and a point
// can hit just one.
constexpr f32 kButtonHalfWidth = 0.22f;
constexpr f32 kButtonHalfHeight = 0.15f;
constexpr GXColor kButtonColour[3] = {{96, 112, 160, 255}, {64, 160, 80, 255}, {192, 64, 56, 255}};
constexpr GXColor kPanelColour = {0, 0, 0, 160};
constexpr GXColor kPointerColour = {255, 255, 255, 255};
constexpr f32 kPointerHalfSize = 0.02f;
// Layout units in front of the camera, inside the caller's depth range.
constexpr f32 kLayoutDepth = -100.0f;
// Every button counts as held until a state shows it released.
constexpr u32 kAllHeld = ~0u;

struct Library
{
    bool created = false;
    bool soundCreated = false;
    bool adjust = false;
    HBMDataInfo info{};
    u32 previousHold[kRemotes] = {kAllHeld, kAllHeld, kAllHeld, kAllHeld};
    // The newest pointer of each remote seen by HBMCalc, for drawing; valid when shown is set.
    KPADVec2 pointer[kRemotes] = {};
    bool pointerShown[kRemotes] = {};
    u32 calcs = 0;
    u32 draws = 0;
    u32 soundUpdates = 0;
};

Library gLibrary;

// The index returned doubles as the HBM_SELECT_* answer, so the order of kButtonCentreX has to
// match that enum. Edges count as inside. For (0.6, 0.1), dx is 1.15, then 0.6, then 0.05, which
// gives 2, reset.
s32 buttonUnder(KPADVec2 const& pos)
{
    for (s32 i = 0; i < 3; ++i)
    {
        f32 const dx = pos.x - kButtonCentreX[i];
        if (dx >= -kButtonHalfWidth && dx <= kButtonHalfWidth && pos.y >= -kButtonHalfHeight &&
            pos.y <= kButtonHalfHeight)
        {
            return i;
        }
    }
    return HBM_SELECT_NULL;
}

// The choice of one remote's newest state.
s32 calcRemote(s32 channel, KPADStatus const& state)
{
    // Keeps the bits that are down now and were up in the last state. After a reset to kAllHeld
    // the complement is 0, so the first state never counts as a press.
    u32 const pressed = state.hold & ~gLibrary.previousHold[channel];
    gLibrary.previousHold[channel] = state.hold;
    gLibrary.pointer[channel] = state.pos;
    gLibrary.pointerShown[channel] = state.dpdValid > 0;
    // Tested before A, so a state with both newly pressed closes the menu whatever button the
    // pointer is on.
    if ((pressed & (KPAD_BUTTON_HOME | KPAD_BUTTON_B)) != 0)
    {
        return HBM_SELECT_HOMEBUTTON;
    }
    if ((pressed & KPAD_BUTTON_A) != 0 && state.dpdValid > 0)
    {
        return buttonUnder(state.pos);
    }
    return HBM_SELECT_NULL;
}

// A rectangle from pointer units, as a quad of vertex format 4.
void drawRect(f32 left, f32 top, f32 right, f32 bottom, GXColor colour)
{
    f32 const sx = kHalfWidth * (gLibrary.adjust ? gLibrary.info.adjustX : 1.0f);
    f32 const sy = kHalfHeight * (gLibrary.adjust ? gLibrary.info.adjustY : 1.0f);
    GXBegin(GX_QUADS, GX_VTXFMT4, 4);
    for (auto const& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}})
    {
        // Pointer y runs down and layout y up, hence the minus: y = -0.15 lands at +34.2 with no
        // adjustment.
        GXPosition2f32(x * sx, -y * sy);
        GXColor4u8(colour.r, colour.g, colour.b, colour.a);
    }
    GXEnd();
}

// Overwrites GX state and restores nothing, so the caller has to set its own again afterwards. The
// projection and the layout of vertex format 4 are left as the caller set them.
void setDrawState()
{
    Mtx place;
    PSMTXTrans(place, 0.0f, 0.0f, kLayoutDepth);
    GXLoadPosMtxImm(place, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumIndStages(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    // Without depth test or depth writes, the order of the draws alone decides what is on top:
    // panel, buttons, pointers.
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
}
} // namespace

void HBMCreate(HBMDataInfo const* info)
{
    gLibrary.info = info != nullptr ? *info : HBMDataInfo{};
    gLibrary.created = info != nullptr;
}

// Without this, the HOME press that opened the menu could count as new in the first HBMCalc and
// close it at once.
void HBMInit()
{
    for (s32 i = 0; i < kRemotes; ++i)
    {
        gLibrary.previousHold[i] = kAllHeld;
        gLibrary.pointerShown[i] = false;
    }
}

void HBMSetAdjustFlag(BOOL adjust)
{
    gLibrary.adjust = adjust != GX_FALSE;
}

void HBMCreateSound(void const*, void*, u32)
{
    gLibrary.soundCreated = true;
}

s32 HBMCalc(HBMControllerData const* controllers)
{
    ++gLibrary.calcs;
    if (!gLibrary.created || controllers == nullptr)
    {
        return HBM_SELECT_NULL;
    }
    s32 choice = HBM_SELECT_NULL;
    for (s32 i = 0; i < kRemotes; ++i)
    {
        KPADStatus const* states = controllers->wiiCon[i].kpad;
        if (states == nullptr || states[0].wpadError != 0)
        {
            gLibrary.pointerShown[i] = false;
            continue;
        }
        s32 const remoteChoice = calcRemote(i, states[0]);
        // The lowest-numbered remote with a choice wins, but the loop goes on so that the later
        // remotes' holds and pointers stay current.
        choice = choice == HBM_SELECT_NULL ? remoteChoice : choice;
    }
    return choice;
}

void HBMUpdateSound()
{
    ++gLibrary.soundUpdates;
}

void HBMDraw()
{
    if (!gLibrary.created)
    {
        return;
    }
    ++gLibrary.draws;
    setDrawState();
    drawRect(-1.0f, -1.0f, 1.0f, 1.0f, kPanelColour);
    for (s32 i = 0; i < 3; ++i)
    {
        drawRect(kButtonCentreX[i] - kButtonHalfWidth, -kButtonHalfHeight,
                 kButtonCentreX[i] + kButtonHalfWidth, kButtonHalfHeight, kButtonColour[i]);
    }
    for (s32 i = 0; i < kRemotes; ++i)
    {
        if (gLibrary.pointerShown[i])
        {
            KPADVec2 const& p = gLibrary.pointer[i];
            drawRect(p.x - kPointerHalfSize, p.y - kPointerHalfSize, p.x + kPointerHalfSize,
                     p.y + kPointerHalfSize, kPointerColour);
        }
    }
}

void HBMDelete()
{
    // Only stops HBMCalc and HBMDraw; the copied data, holds and counters stay until overwritten
    // or HBMStandInReset.
    gLibrary.created = false;
}

void HBMDeleteSound()
{
    gLibrary.soundCreated = false;
}

bool HBMStandInIsCreated()
{
    return gLibrary.created;
}

bool HBMStandInIsSoundCreated()
{
    return gLibrary.soundCreated;
}

HBMDataInfo const& HBMStandInGetDataInfo()
{
    return gLibrary.info;
}

bool HBMStandInGetAdjustFlag()
{
    return gLibrary.adjust;
}

u32 HBMStandInCalcCount()
{
    return gLibrary.calcs;
}

u32 HBMStandInDrawCount()
{
    return gLibrary.draws;
}

u32 HBMStandInSoundUpdateCount()
{
    return gLibrary.soundUpdates;
}

void HBMStandInReset()
{
    gLibrary = Library{};
}
