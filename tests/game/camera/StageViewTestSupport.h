/*
 * Sets up a camera at (0, 12, -24) that looks down at an exhibit at the origin, and a finder that
 * answers with a pivot the test can move. A test adjusts the camera, the pivot or a description
 * map first and then builds the object under test from them. The maps and vectors are made anew on
 * each call, so tests can add entries without touching each other's.
 */
#pragma once
// A stage-view camera's surroundings for tests: a camera over an exhibit, a finder that knows the
// rotation pivot, a backdrop camera set and helpers that build description maps.
#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraMgr.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/device/RALSetupInfo.h"
#include "support/RecordingErrorHandler.h"

#include <cmath>
#include <numbers>

// Knows one helper, "Pivot".
class StageViewTestFinder : public IQXEmbeddedCameraFinder
{
public:
    hkxCamera const* getCamera() const override { return nullptr; }
    void fillHideList(HideList&) const override {}
    bool getHelperLocation(ZKStringToken const& name, ZKUTransform& transform) const override
    {
        // An unknown name leaves the caller's transform as it was.
        if (name != ZKStringToken("Pivot"))
            return false;
        // Sets the place alone; the rotation stays what the caller passed in.
        transform.setTranslation(pivot);
        return true;
    }
    ZKUVector3 getCameraPosition() const override { return {}; }

    // Open to the tests, which set it before they build the rotation that asks for it.
    ZKUVector3 pivot{0.0f, 0.0f, 0.0f};
};

// Radians in one degree; multiplying by it turns degrees into radians.
constexpr float kStageViewDegree = std::numbers::pi_v<float> / 180.0f;

// Places a camera at position looking at target, with the field of view and aspect.
inline void placeStageViewCamera(ZKCameraBase& camera, ZKUVector3 const& position, ZKUVector3 const& target,
                                 float fieldOfView = 0.8f, float aspect = 4.0f / 3.0f)
{
    // Position and target are both points; the view direction follows from their difference, so
    // they must not coincide.
    camera.setView(position, target, ZKUVector3(0, 1, 0), false);
    camera.setProj(0.5f, 400.0f, aspect, fieldOfView, 0.0f, 0.0f, false);
}

class StageViewTest : public GameAppBusTest
{
protected:
    StageViewTest()
    {
        // 640 by 480 is 4:3, the same as the default aspect of placeStageViewCamera, so screen and
        // camera agree.
        mScreen.width = 640;
        mScreen.height = 480;
        mTime.delta = 1.0f / 30.0f;
        placeStageViewCamera(mCamera, ZKUVector3(0, 12, -24), ZKUVector3(0, 0, 0));
    }

    // A description naming the pivot.
    ZKURefCountedPtr<IZKPropertyMap> describe() const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kRotationPivotToken, ZKStringToken("Pivot"), kAllocBucketGeneral);
        return map;
    }

    ZKURefCountedPtr<IZKPropertyVector> newVector() const
    {
        return ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector());
    }
    static void append(IZKPropertyVector& vector, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        // The type tag must name what the value holds, here a property map, because the two are
        // passed separately.
        vector.addProperty(kPropertyType_propertymap,
                           ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
    }

    SetDeltaTimekeeper mTime;
    RALSetupInfo mScreen;
    RecordingErrorHandler mErrors;
    StageViewTestFinder mFinder;
    ZKCameraBase mCamera;
};
