#pragma once
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKStringToken.h"

// "CameraRequest": an entity's graph asks for the named camera with a value (its duration or
// blend, as the camera reads it).
class ZKUMsgCameraRequest : public ZKUEntityHandleMessage
{
public:
    ZKUMsgCameraRequest(ZKEntityHandle const& entity, ZKStringToken const& camera, float value);

    ZKUMessage* clone() const override;

    ZKStringToken const& getCamera() const { return mCamera; }
    float getValue() const { return mValue; }

private:
    ZKStringToken mCamera;
    float mValue;
};
