/*
 * Turns two game messages into commands on a GUI layout. The message type decides how the layout
 * is found, and the property map it carries supplies the action and its optional parameters. A
 * message lacking the map, the layout or the action is dropped without effect.
 */
#include "ui/ZKGameToFlashInterpreter.h"

#include "core/message/IZKUMessageHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKUIMessageVals.h"

ZKGameToFlashInterpreter::ZKGameToFlashInterpreter(IZKUMessageHandler& handler, IZKGUIManager& manager)
    : ZKUListener(handler), mManager(manager)
{
    handler.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    handler.subscribeToMessage(ZKUIMessageVals::ForceModalGUIAction, this);
}

ZKGameToFlashInterpreter::~ZKGameToFlashInterpreter()
{
    getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    getMessageHandler().unsubscribeToMessage(ZKUIMessageVals::ForceModalGUIAction, this);
}

void ZKGameToFlashInterpreter::processMessage(ZKUMessage const& message)
{
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    // A message of another class gives a null map here and ends at the next test.
    ZKURefCountedPtr<IZKPropertyMap> const map = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
    if (!map)
    {
        return;
    }
    IZKGUILayout* layout = nullptr;
    // The modal form does not read a layout name from the map; with no modal layout open the
    // pointer stays null and the action is dropped.
    if (message.getTypeId() == ZKUIMessageVals::ForceModalGUIAction)
    {
        layout = mManager.getTopModalLayout();
    }
    else if (ZKStringToken const* const name = map->getCheckedPointer<ZKStringToken>(kGUINameToken))
    {
        layout = mManager.findUILayoutByName(*name);
    }
    ZKString const* const action = map->getCheckedPointer<ZKString>(kGUIActionToForceToken);
    if (layout == nullptr || action == nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const params = map->getPropertyVector(kGUIActionToForceParametersToken, nullptr);
    // The layout gets the address of a local pointer, valid for the duration of this call, or null
    // when the map has no parameters.
    layout->sendCommand(*action, params ? &params : nullptr);
}
