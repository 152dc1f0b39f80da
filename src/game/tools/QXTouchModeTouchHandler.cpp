/*
 * Runs one touch from the message that names the object to the messages that end it.
 * processMessage stores the object, the button, the marker's place and the mode to return to;
 * activate starts the gestures and the marker's delay; update goes on while the object is valid
 * and the button held. Otherwise exitTouch announces the end, but it does not call deactivate,
 * which whoever drives the handler does. TouchObject has to arrive before the first update, or
 * there is no valid object and the touch ends at once.
 */
#include "game/tools/QXTouchModeTouchHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "input/IZKWorldTouchFactory.h"
#include "input/eZKInputMode.h"
#include "logic/ZKADelayTimer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr auto kTouchModeBucket = static_cast<eAllocBucket>(4);
// The position in this list is the command number used in the constructor: 0 for the action
// button, 1 for the secondary one. Reordering one without the other would watch the wrong button.
constexpr char const* kTouchModeTogglers[] = {"ActionButton", "SecondaryButton"};
constexpr auto kTouchModeLeftMouse = static_cast<IALButton>(256);
constexpr auto kTouchModeRightMouse = static_cast<IALButton>(258);
} // namespace

// The initialization relies on the order of the members in the class: mInitializer comes before
// mTouchObject, and mMarkerTransform before mMarker, because each is passed to the later one.
QXTouchModeTouchHandler::QXTouchModeTouchHandler(IZKUMessageHandler& bus, ZKInteractionModeType const& mode,
                                                 IIALInputState const& input, int player,
                                                 IZKSettingManager const& settings, IZKUTimekeeper const& time,
                                                 ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                                                 IZKWorldTouchFactory const& factory, ZKPointerInterpreter& pointer,
                                                 ZKADelayTimer& delays, ZKSurfaceTypeAttributeMapper const* surfaces)
    : ZKUListener(bus), mInitializer(factory, input, time, config), mTouchObject(mode, mInitializer, player, surfaces),
      mInput(input), mPlayer(player), mSettings(settings),
      mSetInputMode(ZKPropertyMapFactory().createPropertyMap(kTouchModeBucket)),
      mMarker(bus, input, pointer, QXMessageTypes::SetTouchMarkerEntity, mMarkerTransform, player), mDelays(delays)
{
    if (mSetInputMode)
    {
        // Gives exitTouch a mode to send even if no TouchObject has come yet; each accepted
        // message replaces it.
        mSetInputMode->setProperty(kInputModeToken, static_cast<int>(ZKIM_GENERAL), kTouchModeBucket);
        mSetInputMode->setProperty(kPlayerIDToken, player, kTouchModeBucket);
    }
    // Each command gets two triggers, the platform's button and a mouse button, under the same
    // number.
    mCommands.addCommandTrigger(0, factory.getPlatformActionButton());
    mCommands.addCommandTrigger(0, kTouchModeLeftMouse);
    mCommands.addCommandTrigger(1, factory.getPlatformSecondaryButton());
    mCommands.addCommandTrigger(1, kTouchModeRightMouse);
    factory.populateTouchEntityActivationHandler(mMarker);
    getMessageHandler().subscribeToMessage(QXMessageTypes::TouchObject, this);
}

QXTouchModeTouchHandler::~QXTouchModeTouchHandler()
{
    // The delay timer may still hold a pointer to mMarker, which is destroyed after this body.
    mDelays.removeCallback(&mMarker);
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::TouchObject, this);
}

int QXTouchModeTouchHandler::selectTouchToggler(ZKStringToken const& name)
{
    for (int index = 0; index < static_cast<int>(std::size(kTouchModeTogglers)); ++index)
    {
        if (name == ZKStringToken(kTouchModeTogglers[index]))
        {
            return index;
        }
    }
    return 0;
}

void QXTouchModeTouchHandler::processMessage(ZKUMessage const& message)
{
    auto const* const touch = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = touch != nullptr ? touch->getVal().get() : nullptr;
    // The default of -1 makes a message without a player id match no ordinary player, so it is
    // ignored.
    if (map == nullptr || map->getPropertyConst<int>(kPlayerIDToken, -1) != mPlayer)
    {
        return;
    }
    // Cleared first, so that a zero or unknown GUID does not leave the previous object in place.
    // update then finds an invalid handle and ends the touch.
    mTouched = ZKEntityHandle();
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    unsigned int const guid = map->getPropertyConst<unsigned int>(kGUIDToken, 0u);
    if (entities != nullptr && guid != 0)
    {
        if (IZKEntity* const entity = entities->getEntityByGUID(guid))
        {
            mTouched = ZKEntityHandle(entity, entities);
        }
    }
    if (mSetInputMode)
    {
        mSetInputMode->setProperty(kInputModeToken, map->getInt(kInputModeToken, ZKIM_GENERAL), kTouchModeBucket);
    }
    // "SecondaryButton" gives 1, so update watches command 1; a name not in the list gives 0, the
    // action button.
    mSelectedToggler = selectTouchToggler(map->getPropertyConst<ZKStringToken>(kTouchTogglerToken, ZKStringToken()));
    mMarkerTransform = map->getPropertyConst<ZKUTransform>(kClickTransformToken, ZKUTransform::identity());
    mTouchObject.setTouchParameters(mTouched, *map);
}

void QXTouchModeTouchHandler::activate()
{
    mTouchObject.activate();
    mDelays.addCallback(&mMarker, kMarkerDelayMilliseconds, false);
}

void QXTouchModeTouchHandler::deactivate()
{
    // The pending callback goes first, so a touch shorter than the delay never shows the marker
    // and the timer cannot turn it on after the next line.
    mDelays.removeCallback(&mMarker);
    mMarker.deactivate();
    mTouchObject.deactivate();
}

void QXTouchModeTouchHandler::update()
{
    if (!mTouched.isValid() || !mCommands.inputStateContainsCommandTrigger(mSelectedToggler, mInput, 0.0f))
    {
        exitTouch();
        return;
    }
    mTouchObject.update();
}

// The input mode is sent before TouchEnded, so listeners to the latter hear it after the mode
// request. The handle is sent as it stands and may be invalid when the object was lost.
void QXTouchModeTouchHandler::exitTouch()
{
    IZKUMessageHandler& bus = getMessageHandler();
    if (mSetInputMode)
    {
        bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mSetInputMode));
    }
    ZKURefCountedPtr<IZKPropertyMap> const ended(ZKPropertyMapFactory().createPropertyMap(kTouchModeBucket));
    if (ended)
    {
        ended->setProperty(kEntityHandleToken, mTouched, kTouchModeBucket);
        ended->setProperty(kPlayerIDToken, mPlayer, kTouchModeBucket);
    }
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::TouchEnded, ended));
}
