#pragma once

class CameraCreationDescription;
class ZKCameraBase;

// Builds the cameras that carry no game controller: plain and first-person ones.
class IQXCameraFactory
{
public:
    virtual ~IQXCameraFactory() = default;
    // A new camera owned by the caller, or null.
    virtual ZKCameraBase* createCameraFromDescription(CameraCreationDescription* description) = 0;
    // The aspect ratio cameras get when their data names none.
    virtual float getAspectRatio() const = 0;
};
