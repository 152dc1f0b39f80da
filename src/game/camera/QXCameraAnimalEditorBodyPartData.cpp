/*
 * Reads one body part's settings and later captures the placements of its two cameras. The
 * constructor stores names, pivot and margins; initTransitionData() looks the cameras up by name.
 */
#include "game/camera/QXCameraAnimalEditorBodyPartData.h"

#include "core/math/ZKUTransform.h"
#include "core/string/ZKString.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXCameraAnimalEditorBodyPartData::QXCameraAnimalEditorBodyPartData(IZKPropertyMap const& map,
                                                                   IQXEmbeddedCameraFinder const& finder)
{
    GetProperty(map, kBodyPartIdToken, mBodyPartId);
    GetProperty(map, kCameraIdToken, mCameraId);
    ZKStringToken pivotName;
    ZKUTransform pivot;
    // The pivot changes only when the map names a helper and the finder knows it.
    if (GetProperty(map, kRotationPivotToken, pivotName) && finder.getHelperLocation(pivotName, pivot))
    {
        mRotationPivot = pivot.getTranslation();
    }
    GetAngleProperty(map, kMarginLeftToken, mMarginLeft);
    GetAngleProperty(map, kMarginRightToken, mMarginRight);
}

// May be called repeatedly: until the close-up is found each call searches again, and afterwards
// the call does nothing. A button camera missing in the call that finds the close-up is thus not
// sought again. For a camera id "Head" the names are "Head" and "Head_Button".
void QXCameraAnimalEditorBodyPartData::initTransitionData(QXBackdropCameraManager& cameras)
{
    if (mHasCloseUp)
    {
        return;
    }
    ZKString const name = mCameraId.getStr();
    if (ZKCameraBase const* const closeUp = cameras.findCamera(name))
    {
        mCloseUp.initCameraData(closeUp);
        mHasCloseUp = true;
    }
    ZKString buttonName(name);
    buttonName.append("_Button");
    if (ZKCameraBase const* const button = cameras.findCamera(buttonName))
    {
        mButton.initCameraData(button);
        mHasButton = true;
    }
}
