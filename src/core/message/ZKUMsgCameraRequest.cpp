/*
 * Builds camera requests under the fixed CameraRequest type and clones them by copy construction,
 * so entity, camera name and value travel together.
 */
#include "core/message/ZKUMsgCameraRequest.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"

ZKUMsgCameraRequest::ZKUMsgCameraRequest(ZKEntityHandle const& entity, ZKStringToken const& camera, float value)
    : ZKUEntityHandleMessage(ZKUMsg::CameraRequest, entity), mCamera(camera), mValue(value)
{
}

ZKUMessage* ZKUMsgCameraRequest::clone() const
{
    return new (kAllocBucketMessages) ZKUMsgCameraRequest(*this);
}
