#pragma once
#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"

class IZKEntityRayPicker;
class IZKRCameraMgr;
class ZKRCollisionResult;

// Where a brush goes this frame: on the target where the pointer's picking ray meets it while the
// action is held, else floating in front of the camera under the pointer.
class QXBrushDestinationDecider
{
public:
    // How far in front of the camera a floating brush hangs.
    static constexpr float kFloatDistance = 1.5f;

    struct BrushDestinationResult
    {
        bool hit = false;
        ZKUVector3 position;
        ZKUVector3 normal;
        ZKUVector2 textureCoordinate;
    };

    explicit QXBrushDestinationDecider(IZKRCameraMgr const& cameras) : mCameras(cameras) {}

    void decideBrushDestination(ZKUCoord2D const& pointer, bool actionHeld, IZKEntityRayPicker const& picker,
                                BrushDestinationResult& result) const;
    // On the target under the pointer, or floating when the ray misses it.
    void positionBrushForPetting(ZKUCoord2D const& pointer, IZKEntityRayPicker const& picker,
                                 BrushDestinationResult& result) const;
    // Floating, facing the camera; the texture coordinate is left as it was.
    void positionBrushOnScreen(ZKUCoord2D const& pointer, BrushDestinationResult& result) const;
    // The picking ray through the pointer against the picker's target; false without a camera.
    bool findCollisionPointOnTargetEntity(ZKUCoord2D const& pointer, IZKEntityRayPicker const& picker,
                                          ZKRCollisionResult& result) const;

private:
    IZKRCameraMgr const& mCameras;
};
