/*
 * Turns focus messages into opening and closing one error dialog, with mShowing as the state
 * between them. processMessage filters by player and then by that state, so a repeated loss or
 * gain sends nothing. showMessage sets the flag only once the text and the request map are ready;
 * after a failure, a later loss tries again and a gain sends no deactivation.
 */
#include "game/gui/screens/QXLostInputFocusHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXErrorMessageManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUIManager.h"
#include "ui/IZKUITextLocalizer.h"

namespace
{
constexpr eAllocBucket kAllocBucketLostRemote = static_cast<eAllocBucket>(64);
// The same number goes out in the activation request and in the deactivation message, so both
// speak of the same error.
constexpr int kLostRemoteType = 0;
} // namespace

// The layout is looked up once, here. If it is not found, processMessage ignores all later focus
// messages.
QXLostInputFocusHandler::QXLostInputFocusHandler(IZKUMessageHandler& bus, IZKGUIManager& gui)
    : ZKUListener(bus), mGUI(gui), mpLayout(gui.findUILayoutByName(ZKStringToken("ErrorMessage")))
{
    bus.subscribeToMessage(ZKAMsg::InputLostFocus, this);
    bus.subscribeToMessage(ZKAMsg::InputGainedFocus, this);
}

void QXLostInputFocusHandler::processMessage(ZKUMessage const& message)
{
    // The cast gives null for a message that carries no int, and such a message is dropped; the
    // int is the player's index.
    auto const* const player = dynamic_cast<ZKUIntMessage const*>(&message);
    if (player == nullptr || player->getValue() != 0 || mpLayout == nullptr)
    {
        return;
    }
    if (message.getTypeId() == ZKAMsg::InputLostFocus && !mShowing)
    {
        showMessage();
    }
    else if (message.getTypeId() == ZKAMsg::InputGainedFocus && mShowing)
    {
        hideMessage();
    }
}

void QXLostInputFocusHandler::showMessage()
{
    IZKUITextLocalizer const* const texts = mGUI.getLocalizedStringManager();
    ZKUnicodeString text;
    if (texts == nullptr || !texts->translateText(ZKUnicodeString(u"{id:PLWII_CONT_10}"), text))
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const request =
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketLostRemote);
    if (!request)
    {
        return;
    }
    // Set before the dispatch, so a focus message that arrives while the request is being handled
    // already finds the dialog marked as showing.
    mShowing = true;
    request->setProperty(kIntValueToken, kLostRemoteType, kAllocBucketLostRemote);
    request->setProperty(kBoolValueToken, true, kAllocBucketLostRemote);
    request->setProperty(kErrorTextToken, text, kAllocBucketLostRemote);
    request->setProperty(kSlotIndexToken, QXErrorMessageManager::generateID(this), kAllocBucketLostRemote);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ErrorMessageActivate, request));
}

void QXLostInputFocusHandler::hideMessage()
{
    // Cleared before the dispatch, so a loss reported while the dialog is being closed can ask for
    // it again.
    mShowing = false;
    getMessageHandler().dispatchMessage(
        ZKUIntMessage(QXMessageTypes::ErrorMessageDeactivate, kLostRemoteType));
}
