#pragma once
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"

class IZKEntity;
class IZKUTimekeeper;
struct ZKCursorMotionInfo;

// What a care tool's brush is doing this frame: its brush handler writes it once a frame, and the
// brush's effect handlers read it.
struct QXBrushState
{
    // Selects the dirt-removal calculator and is the touch type the animal hears.
    enum BrushType : int
    {
        Bristled = 0,
        Hose = 1,
        Scanner = 2,
        MudHand = 3
    };

    QXBrushState(BrushType type, ZKCursorMotionInfo const& motionInfo) : brushType(type), cursorMotion(motionInfo) {}

    // The brush is not in the world: no target, nothing touched or held, the transform identity.
    void resetBrushState();
    // This frame's brush: touch started when it touches now and did not at the last update; the
    // motion comes from the player's cursor motion record, the time from the timekeeper.
    void updateBrushState(ZKUVector3 const& newPosition, ZKUVector3 const& newNormal, bool isTouching,
                          ZKUVector2 const& uv, ZKUColor const& newColour, IZKUTimekeeper const& clock);

    ZKUVector3 position;
    // The pointer's motion of this frame in world axes.
    ZKUVector3 motion;
    // The surface normal under the brush, or back toward the camera while floating.
    ZKUVector3 normal;
    ZKUTransform transform;
    ZKUColor colour{0.0f, 0.0f, 0.0f, 1.0f};
    // Seconds since start-up at the last update.
    float time = 0.0f;
    // The groomable entity under the pointer; not owned.
    IZKEntity* target = nullptr;
    ZKUVector2 textureCoordinate;
    bool touching = false;
    bool touchStarted = false;
    // The pointer is valid and the action command is held.
    bool actionHeld = false;
    bool updated = false;
    BrushType brushType;
    ZKCursorMotionInfo const& cursorMotion;
    bool previousTouching = false;
};
