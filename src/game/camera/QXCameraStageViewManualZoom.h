#pragma once

class IZKPropertyMap;
class ZKCameraBase;

// Continuous zoom while zoom input is given: the field of view changes by a factor of the rate per
// unit of input and second, between the description's narrowest view and the camera's own.
class QXCameraStageViewManualZoom
{
public:
    // Enabled by a "ManualZoom" map in the description.
    QXCameraStageViewManualZoom(ZKCameraBase& camera, IZKPropertyMap const& map);

    // Positive input zooms in; ignored when not enabled.
    void zoom(float input);
    // Applies the pending input for dt; true when the camera changed.
    bool adjustZoom(float dt);

    bool isEnabled() const { return mEnabled; }
    bool isZooming() const { return mZooming; }

private:
    ZKCameraBase& mCamera;
    bool mEnabled = false;
    bool mZooming = false;
    float mMinFOV;
    float mMaxFOV;
    float mPendingInput = 0.0f;
    float mZoomInRate = 2.0f;
    float mZoomOutRate = 4.0f;
};
