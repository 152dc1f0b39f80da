/*
 * Switches between the build and delete modes and forwards requests to apply effects to a slot's
 * item. The entry counters get this object as their mode manager, so setMode and unsetMode are
 * where a mode change happens. Both modes work on the same QXBuildModeCommon, and build mode also
 * on the shared build handler.
 */
#include "game/entity/build/QXBuildModeHandler.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXInExhibitBuildMode.h"
#include "game/entity/build/QXInExhibitDeleteMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXBuildModeHandler::QXBuildModeHandler(QXBuildItemSpawner::Services const& services, QXEntitySlotMatcher& matcher,
                                       IZKErrorHandler& errors)
    : ZKUListener(services.bus), mShared(services, matcher, errors), mCommon(services.settings, services.bus),
      mBuildCounter(services.bus, QXMessageTypes::BuildModeEntered, QXMessageTypes::BuildModeExited, *this,
                    new (kAllocBucketGeneral) QXInExhibitBuildMode(services.bus, mCommon, mShared), true),
      mDeleteCounter(services.bus, QXMessageTypes::DeleteModeEntered, QXMessageTypes::DeleteModeExited, *this,
                     new (kAllocBucketGeneral) QXInExhibitDeleteMode(mCommon), true)
{
    services.bus.subscribeToMessage(QXMessageTypes::ApplyOperatorRecursivelyToBuildItems, this);
}

QXBuildModeHandler::~QXBuildModeHandler()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::ApplyOperatorRecursivelyToBuildItems, this);
}

void QXBuildModeHandler::setMode(IQXGlobalMode* mode)
{
    // Setting the mode that is already current deactivates and activates it again. The new mode is
    // used without a null test, so it must not be null.
    if (mCurrentMode != nullptr)
    {
        mCurrentMode->deactivate();
    }
    // Must run before mCurrentInputMode changes, as it sends that value as the previous mode.
    // Entering build mode first sends 12 with previous -1; going on to delete mode sends 24 with
    // previous 12.
    swapInputModes(*mode);
    mCurrentMode = mode;
    mode->activate();
    mCurrentInputMode = mode->getInputMode();
}

void QXBuildModeHandler::unsetMode(IQXGlobalMode* mode)
{
    // An exit from a mode that has already been replaced changes nothing. mCurrentInputMode is
    // kept, so the next swap still names the mode left here as the previous one.
    if (mode != nullptr && mode == mCurrentMode)
    {
        mode->deactivate();
        mCurrentMode = nullptr;
    }
}

void QXBuildModeHandler::swapInputModes(IQXGlobalMode const& mode)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    map->setProperty(kInputModeToken, mode.getInputMode(), kAllocBucketGeneral);
    map->setProperty(kPreviousInputModeToken, mCurrentInputMode, kAllocBucketGeneral);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SwapInputModes, map));
}

void QXBuildModeHandler::processMessage(ZKUMessage const& message)
{
    // Both tests are needed before the cast below, which does no check of its own.
    if (message.getTypeId() != QXMessageTypes::ApplyOperatorRecursivelyToBuildItems ||
        !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    mCommon.operateOnBuildItem(map->getUnsignedInt(kGUIDToken, IZKUGUIDGenerator::kInvalidGUID),
                               map->getPropertyKey(kPropertyKeyToken, ZKPropertyKey::getNullPropertyKey()),
                               map->getBool(kRecurseToSlotsToken, true));
}
