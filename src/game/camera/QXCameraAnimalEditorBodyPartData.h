#pragma once
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class IQXEmbeddedCameraFinder;
class IZKPropertyMap;
class QXBackdropCameraManager;

// One entry of an animal-editor camera's "BodyPartCameras": the close-up of a body part (the
// camera named by "CameraId"), its button picture (that name followed by "_Button"), the pivot the
// close-up turns about and how far it may turn either way.
class QXCameraAnimalEditorBodyPartData
{
public:
    static constexpr float kDefaultMargin = 0.7f;

    QXCameraAnimalEditorBodyPartData(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder);

    // Captures the placements of the cameras found, once the close-up is found.
    void initTransitionData(QXBackdropCameraManager& cameras);
    // Null when not found.
    QXCameraTransitionEssentials const* getTransitionData() const { return mHasCloseUp ? &mCloseUp : nullptr; }
    QXCameraTransitionEssentials const* getButtonData() const { return mHasButton ? &mButton : nullptr; }
    ZKStringToken const& getBodyPartId() const { return mBodyPartId; }
    ZKUVector3 const& getRotationPivot() const { return mRotationPivot; }
    float getMarginLeft() const { return mMarginLeft; }
    float getMarginRight() const { return mMarginRight; }

private:
    ZKStringToken mBodyPartId;
    ZKStringToken mCameraId;
    QXCameraTransitionEssentials mCloseUp;
    QXCameraTransitionEssentials mButton;
    ZKUVector3 mRotationPivot;
    float mMarginLeft = kDefaultMargin;
    float mMarginRight = kDefaultMargin;
    bool mHasCloseUp = false;
    bool mHasButton = false;
};
