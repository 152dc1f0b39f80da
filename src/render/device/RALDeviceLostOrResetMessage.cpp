/*
 * Fixes the message type and keeps the device by reference, without owning it.
 */
#include "render/device/RALDeviceLostOrResetMessage.h"

#include "render/device/RALMsg.h"

RALDeviceLostOrResetMessage::RALDeviceLostOrResetMessage(IRALDevice& device, bool reset)
    : ZKUMessage(RALMsg::DeviceLostOrReset), mDevice(device), mReset(reset)
{
}
