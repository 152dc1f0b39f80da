/*
 * Moves a backdrop in and out of the main role, keeping its camera set, visibility and own flag in
 * step, then tells the bus.
 */
#include "game/camera/QXBackdrop.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/camera/QXMainBackdropChangeMessage.h"

QXBackdrop::QXBackdrop(IZKUMessageHandler& bus, ZKIdentifier const& name, ZKUnicodeStringToken const& resourceName,
                       IQXCameraMgr& cameras, ZKURefCountedPtr<ZKRLightRig> lightRig)
    : ZKEntityVectorGroup(bus), mResourceName(resourceName), mName(name), mCameras(bus, cameras), mBus(bus),
      mLightRig(std::move(lightRig))
{
}

void QXBackdrop::setAsMain(bool main)
{
    if (main && !mMain)
    {
        mCameras.setBackdropMain(true);
        mCameras.activateCamera();
        setVisible(true);
    }
    else if (!main && mMain)
    {
        mCameras.deactivateCamera();
        mCameras.setBackdropMain(false);
        setVisible(false);
    }
    // Updated before the message goes out, so a handler asking isMain gets the new state; a
    // repeated call changes nothing but is still announced.
    mMain = main;
    mBus.dispatchMessage(QXMainBackdropChangeMessage(mName, main));
}
