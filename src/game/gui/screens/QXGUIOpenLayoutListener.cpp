/*
 * Opens or closes layouts from a table keyed by message type, so a new pairing needs only one more
 * registration in the constructor. Each entry holds the layout's name and whether to open or close
 * it.
 */
#include "game/gui/screens/QXGUIOpenLayoutListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

QXGUIOpenLayoutListener::QXGUIOpenLayoutListener(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    ZKIdentifier const attackHint(ZKStringToken("AttackControlHint"));
    registerLayout(QXMessageTypes::DisplayAttackTip, attackHint, true);
    registerLayout(QXMessageTypes::HideAttackTip, attackHint, false);
    registerLayout(QXMessageTypes::ShowCredits, ZKIdentifier(ZKStringToken("Credits")), true);
}

// Registering a type again replaces its layout and flag; the insertion result is then false, which
// skips a second subscription.
void QXGUIOpenLayoutListener::registerLayout(unsigned int messageType, ZKIdentifier const& layout, bool open)
{
    // Subscribed once a type, so that a message never acts twice.
    if (mLayouts.insert_or_assign(messageType, Entry{layout, open}).second)
    {
        getMessageHandler().subscribeToMessage(messageType, this);
    }
}

void QXGUIOpenLayoutListener::processMessage(ZKUMessage const& message)
{
    auto const found = mLayouts.find(message.getTypeId());
    if (found != mLayouts.end())
    {
        Entry const& entry = found->second;
        // The GUI is addressed by name, so no layout pointer is kept here.
        getMessageHandler().dispatchMessage(ZKGUIMessage(
            entry.open ? ZKUIMessageVals::OpenGUI : ZKUIMessageVals::CloseGUI, entry.layout.getToken()));
    }
}
