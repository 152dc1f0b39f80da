/*
 * Listens for two messages and picks the camera that the current setting's camera set should show.
 * Both messages end in switchToStageViewCamera, where mDebugMode decides between the debug camera
 * and the set's default camera. The camera set is looked up anew for each request and not stored,
 * so a change of setting needs no notice here.
 */
#include "game/camera/QXCameraSwitcher.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/IQXCameraMgr.h"
#include "game/camera/IZKBackdropCameraManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"

QXCameraSwitcher::QXCameraSwitcher(IZKUMessageHandler& bus, IQXCameraMgr& cameras, IZKSettingManager& settings)
    : ZKUListener(bus), mCameras(cameras), mSettings(settings)
{
    bus.subscribeToMessage(QXMessageTypes::SetDebugGameState, this);
    bus.subscribeToMessage(ZKAMsg::SwitchCamera, this);
}

QXCameraSwitcher::~QXCameraSwitcher()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::SetDebugGameState, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SwitchCamera, this);
}

void QXCameraSwitcher::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::SetDebugGameState)
    {
        // The flag has to be stored before the switch, which reads it. A value of false therefore
        // leads back to the default camera.
        mDebugMode = static_cast<ZKUBoolMessage const&>(message).getValue();
        switchToStageViewCamera();
    }
    else if (message.getTypeId() == ZKAMsg::SwitchCamera)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        if (map)
        {
            // The default is changed first so that the switch below already uses it. In debug mode
            // the debug camera is still chosen, and the new default waits until that mode ends. A
            // message without a map just switches.
            setDefaultStageViewCamera(map->getString(kCameraNameToken, ZKString::kEmpty));
        }
        switchToStageViewCamera();
    }
}

IZKBackdropCameraManager* QXCameraSwitcher::getCameraSet() const
{
    IZKSetting* const setting = mSettings.getSetting();
    return setting != nullptr ? setting->getCameraManager() : nullptr;
}

void QXCameraSwitcher::switchToStageViewCamera()
{
    if (mDebugMode)
    {
        switchToDebugCamera();
        return;
    }
    if (IZKBackdropCameraManager* const set = getCameraSet())
    {
        set->switchToDefaultCamera(true);
    }
}

void QXCameraSwitcher::switchToDebugCamera()
{
    IZKBackdropCameraManager* const set = getCameraSet();
    // A current camera of type 1 makes this call do nothing. Calling this method directly does not
    // turn mDebugMode on.
    if (set != nullptr && shouldSwitchToCamera(1))
    {
        set->switchToDebugCamera();
    }
}

bool QXCameraSwitcher::shouldSwitchToCamera(int type) const
{
    // The order matters: getCurrentCamera is dereferenced only once a current camera is known to
    // exist.
    return !mCameras.hasCurrentCamera() || mCameras.getCurrentCamera()->getCameraType() != type;
}

void QXCameraSwitcher::setDefaultStageViewCamera(ZKString const& name)
{
    IZKBackdropCameraManager* const set = getCameraSet();
    // A name the set does not hold leaves the previous default in place.
    if (set != nullptr && set->findCamera(name) != nullptr)
    {
        set->setDefaultCameraID(name);
    }
}
