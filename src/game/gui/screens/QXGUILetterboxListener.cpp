/*
 * Turns camera messages into an open, restart or close of the overlay, depending on whether the
 * bars count as up. A single force-action message is kept as a member and refilled for each
 * command.
 */
#include "game/gui/screens/QXGUILetterboxListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kAllocBucketLetterbox = static_cast<eAllocBucket>(64);

ZKStringToken const& letterboxLayoutName()
{
    static ZKStringToken const sName("LetterboxOverlay");
    return sName;
}
} // namespace

QXGUILetterboxListener::QXGUILetterboxListener(IZKUMessageHandler& bus)
    : ZKUListener(bus), mForceAction(ZKUIMessageVals::ForceGUIAction, letterboxLayoutName())
{
    for (unsigned int type : {ZKUIMessageVals::CloseGUI, ZKAMsg::AutoTrackingStarted, ZKAMsg::AutoTrackingEnded,
                              ZKAMsg::SwitchCamera, ZKAMsg::SettingDeactivated})
    {
        bus.subscribeToMessage(type, this);
    }
}

void QXGUILetterboxListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUIMessageVals::CloseGUI)
    {
        auto const* const gui = dynamic_cast<ZKGUIMessage const*>(&message);
        // Other layouts send "CloseGUI" too, so the name is compared before the flag is cleared.
        if (mOpen && gui != nullptr && gui->getGUILayoutName() == letterboxLayoutName())
        {
            mOpen = false;
        }
    }
    else if (type == ZKAMsg::AutoTrackingStarted)
    {
        if (mOpen)
        {
            forceAction("restartLetterBox");
            return;
        }
        // Set before the dispatch, so that a message handled during it already finds the bars up.
        mOpen = true;
        getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, letterboxLayoutName()));
    }
    else if (mOpen)
    {
        // The flag stays set here: if tracking starts again before "CloseGUI" arrives, the overlay
        // gets "restartLetterBox" instead of a second "OpenGUI".
        forceAction("closeLetterBox");
    }
}

void QXGUILetterboxListener::forceAction(char const* function)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = mForceAction.getVal();
    if (map)
    {
        // Overwrites the function name left by the previous command.
        map->setProperty(kGUIActionToForceToken, ZKString(function), kAllocBucketLetterbox);
        getMessageHandler().dispatchMessage(mForceAction);
    }
}
