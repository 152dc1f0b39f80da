/*
 * Assembles the medical scanner from effect handlers around one symptom reporter. The constructor
 * reads the cure time limits and passes the same reporter to the cursor handler and the rumble
 * handler, so both act on the same finding. In use, update refreshes the reporter and then runs
 * the base brush update, while activate and deactivate wrap the base calls with messages on the
 * bus.
 */
#include "game/tools/QXBrushScanningHandler.h"

#include "ai/JVRMsg.h"
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXGUITextPopupOpener.h"
#include "game/tools/QXBrushForceFeedbackHandler.h"
#include "game/tools/QXBrushTargetReactionHandler.h"
#include "game/tools/QXCursorStateMessageSender.h"
#include "game/tools/QXScannerCursorHandler.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKRandomTimeInterval.h"

// The base class is built before the members, so getBrushState() can already be called when the
// reporter is made; the reporter in turn exists before the handlers in the body take a reference
// to it.
QXBrushScanningHandler::QXBrushScanningHandler(
    IQXBrushPositionerFactory const& positioners, IZKUTimekeeper const& time, IZKRCameraMgr const& cameras,
    IIALInputState const& state, QXClosestEntityUnderCursorFinder const& finder, int player,
    IZKUMessageHandler& bus, ZKASymptomManagerMap& symptoms, QXUIManager* const& uiManager,
    IZKUResourceManager& resources, ZKCursorMotionInfo const& motion, IZKUForceFeedbackManager& rumble,
    IZKSettingManager const& settings, IZKErrorHandler& errors)
    : QXBrushHandler(positioners, state, QXBrushState::Scanner, motion, finder),
      mReporter(getBrushState(), symptoms), mBus(bus)
{
    addEffectHandler(new (kAllocBucket) QXBrushTargetReactionHandler(brushState(), player, 0.0f));
    auto* const cursorState = new (kAllocBucket) QXCursorStateMessageSender(player, uiManager);
    // The configuration is needed just for the two limits below and is released when the
    // constructor ends.
    ZKURefCountedConstPtr<IZKPropertyMap> const config = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Input/Scanning.pmp"), true, kResourceTypePMap);
    // A failed load is reported but does not stop the set-up: the scanner still works with the
    // default limits.
    if (!config)
    {
        errors.report("Medical scanner: \"Input/Scanning.pmp\" does not load; cures take 1 to 8 seconds.");
    }
    // The two limits fall back separately. A file that holds only a maximum of 5 gives cures of 1
    // to 5 seconds.
    float const shortest = config ? config->getFloat(kMinimumHealScanTimeToken, kDefaultMinimumHealScanTime)
                                  : kDefaultMinimumHealScanTime;
    float const longest = config ? config->getFloat(kMaximumHealScanTimeToken, kDefaultMaximumHealScanTime)
                                 : kDefaultMaximumHealScanTime;
    auto* const cure = new (kAllocBucket) ZKRandomTimeInterval(time, shortest, longest, true);
    auto* const popup = new (kAllocBucket) QXGUITextPopupOpener(bus, ZKStringToken("Scanner"));
    addEffectHandler(new (kAllocBucket) QXScannerCursorHandler(
        getBrushState(), player, bus, mReporter, cameras, cursorState, popup, cure, settings, state));
    addEffectHandler(new (kAllocBucket) QXBrushForceFeedbackHandler(
        getBrushState(), rumble, mReporter, player, ZKIdentifier(ZKStringToken("BeginContinuousRumbleSoft")),
        ZKIdentifier(ZKStringToken("EndContinuousRumbleSoft"))));
}

void QXBrushScanningHandler::activate()
{
    QXBrushHandler::activate();
    mBus.dispatchMessage(ZKUMessage(JVRMsg::ScannerActivated));
}

void QXBrushScanningHandler::deactivate()
{
    // The reverse of the order in activate, so the message goes out while the brush is still set
    // up.
    mBus.dispatchMessage(ZKUMessage(JVRMsg::ScannerDeactivated));
    QXBrushHandler::deactivate();
}

void QXBrushScanningHandler::update()
{
    // An invalid pointer skips the symptom search, but the base update runs either way. As the
    // reporter goes first, it works from the brush state left by the previous base update.
    if (getInputState().getPointerValid())
    {
        mReporter.update();
    }
    QXBrushHandler::update();
}
