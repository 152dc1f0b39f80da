/*
 * Wraps an action name and optional parameters in a property map and dispatches it to the panel as
 * a GUI message. Callers with arguments start from makeParameters, fill the list with add, and
 * hand it to send, which builds the map through makeAction.
 */
#include "game/camera/QXCameraStageViewPanelMessage.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

char const* const QXCameraStageViewPanelMessage::kPanelName = "ToolWellPanel";

ZKURefCountedPtr<IZKPropertyMap> QXCameraStageViewPanelMessage::makeAction(
    char const* action, ZKURefCountedPtr<IZKPropertyVector> const& parameters)
{
    ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucket));
    if (map)
    {
        map->setProperty(kGUIActionToForceToken, ZKString(action), kAllocBucket);
        // A null list leaves the parameters key out of the map altogether, which differs from
        // passing an empty list.
        if (parameters)
        {
            map->setProperty(kGUIActionToForceParametersToken, parameters, kAllocBucket);
        }
    }
    return map;
}

void QXCameraStageViewPanelMessage::send(IZKUMessageHandler& bus, char const* action,
                                         ZKURefCountedPtr<IZKPropertyVector> const& parameters)
{
    // The message is local to this call, and a null map from makeAction is passed on without a
    // check.
    ZKGUIMessage const message(ZKUIMessageVals::ForceGUIAction, ZKStringToken(kPanelName),
                               makeAction(action, parameters));
    bus.dispatchMessage(message);
}

ZKURefCountedPtr<IZKPropertyVector> QXCameraStageViewPanelMessage::makeParameters()
{
    return ZKURefCountedPtr<IZKPropertyVector>(new (kAllocBucket) ZKPropertyVector());
}
