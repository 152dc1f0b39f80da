/*
 * Turns released pad buttons and keys into requests to start or stop camera tracking. update()
 * finds the released command, handleCycleToNextEntity() picks a target and dispatches the request,
 * and findNextEntity() chooses between stepping around the camera and following the pointer. The
 * lock is not changed by the request itself: mLocked and mTracking follow the AutoTrackingStarted
 * and AutoTrackingEnded messages, and activate() matches them to the camera.
 */
#include "game/tools/QXLockOnCycleHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXCameraStageViewController.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/tools/QXLockOnInputHandler.h"
#include "game/tools/QXNearestEntityToCursorFinder.h"
#include "game/tools/QXNextLockOnEntityCollector.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCamera.h"

#include <array>
#include <limits>
#include <utility>

QXLockOnCycleHandler::QXLockOnCycleHandler(IZKRCameraMgr const& cameras, IIALInputState const& state,
                                           IZKPickingRayProvider const& ray, IZKSettingManager const& settings,
                                           IZKUMessageHandler& bus)
    : ZKUListener(bus), mCameras(cameras), mSettings(settings), mState(state), mRay(ray)
{
    // Subscribed for the handler's whole life, not just while it is active, so processMessage()
    // also records tracking that starts or ends in between.
    bus.subscribeToMessage(ZKAMsg::AutoTrackingStarted, this);
    bus.subscribeToMessage(ZKAMsg::AutoTrackingEnded, this);
    // Pad, cursor keys, then the keyboard's W A S D.
    for (auto const& [command, buttons] : {std::pair{kPrevious, std::array{259u, 37u, 65u}},
                                           std::pair{kNext, std::array{260u, 39u, 68u}},
                                           std::pair{kLock, std::array{262u, 38u, 87u}},
                                           std::pair{kStop, std::array{261u, 40u, 83u}}})
    {
        for (unsigned int const button : buttons)
        {
            mCommands.addCommandTrigger(command, static_cast<IALButton>(button));
        }
    }
}

QXLockOnCycleHandler::~QXLockOnCycleHandler()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::AutoTrackingStarted, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::AutoTrackingEnded, this);
}

void QXLockOnCycleHandler::activate()
{
    if (IQXCameraStageViewController const* const controller = IQXCameraStageViewController::findCurrent(mCameras))
    {
        // The camera may have stopped or started tracking since deactivate() cleared the flag, so
        // its controller is asked again. Without a current stage-view controller both members stay
        // as they are.
        mTracking = controller->isTracking();
        if (!mTracking)
        {
            mLocked = ZKEntityHandle();
        }
    }
}

void QXLockOnCycleHandler::deactivate()
{
    // Only the flag is cleared. The locked entity is kept, so that it is still known if activate()
    // finds the camera tracking.
    mTracking = false;
}

void QXLockOnCycleHandler::update()
{
    // The largest float serves as the hold limit, so Left and Right count on release however long
    // they were held, while Up and Down must be released within kShortPress.
    constexpr float kAnyHold = std::numeric_limits<float>::max();
    for (auto const& [command, hold] : {std::pair{kPrevious, kAnyHold}, std::pair{kNext, kAnyHold},
                                        std::pair{kLock, kShortPress}, std::pair{kStop, kShortPress}})
    {
        if (mCommands.inputStateContainsReleasedTrigger(command, mState, hold))
        {
            handleCycleToNextEntity(command);
            // One command is handled per update. If several are released together the list order
            // decides: previous, next, lock, then stop.
            return;
        }
    }
}

void QXLockOnCycleHandler::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::AutoTrackingStarted)
    {
        mLocked = QXLockOnInputHandler::getTrackedEntity(message);
        // A start message that names no valid entity counts as not tracking, so the next command
        // chooses by the pointer again.
        mTracking = mLocked.isValid();
    }
    else if (message.getTypeId() == ZKAMsg::AutoTrackingEnded)
    {
        mLocked = ZKEntityHandle();
        mTracking = false;
    }
}

void QXLockOnCycleHandler::handleCycleToNextEntity(int direction)
{
    // Stopping needs no target, so it is settled before the search; kStop must not reach
    // findNextEntity(), where the direction is used as a factor for the ranks.
    if (direction == kStop)
    {
        if (mTracking)
        {
            getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::StopAutoTracking));
        }
        return;
    }
    IZKEntity* const next = findNextEntity(direction);
    // Stepping Left or Right back onto the locked entity, as happens when it is the only trackable
    // one, sends nothing. Up still sends its request for the same entity.
    if (next == nullptr || (next == mLocked.getConst() && direction != kLock))
    {
        return;
    }
    // Not checked for null here: findNextEntity() returns an entity only after it has found both
    // the setting and its entity manager.
    IZKSetting const* const setting = mSettings.getSetting();
    ZKURefCountedPtr<IZKPropertyMap> const request(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (!request)
    {
        return;
    }
    request->setProperty(kEntityToken, ZKEntityHandle(next, setting->getEntityManager()), kAllocBucketGeneral);
    request->setProperty(kCycleDirectionToken, direction, kAllocBucketGeneral);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartAutoTracking, request));
}

// Tracking steps around the camera from the locked entity; otherwise the pointer chooses.
IZKEntity* QXLockOnCycleHandler::findNextEntity(int direction) const
{
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr)
    {
        return nullptr;
    }
    // Only this branch uses the direction. While nothing is tracked, Left and Right lock on to the
    // entity nearest the pointer just as Up does.
    if (mTracking)
    {
        ZKRCamera const* const camera = mCameras.getCurrentCamera();
        if (camera == nullptr)
        {
            return nullptr;
        }
        QXNextLockOnEntityCollector collector(camera->getPosition(), camera->getViewDir(), direction, mLocked);
        entities->operateOnEntities(collector);
        return collector.getNextEntity();
    }
    QXNearestEntityToCursorFinder finder(mRay, kCameraTrackingToken);
    entities->operateOnEntities(finder);
    return finder.getNearestEntity();
}
