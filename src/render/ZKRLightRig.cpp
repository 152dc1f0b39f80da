/*
 * Connects a light context to the message system: both constructors subscribe to one message type,
 * and processMessage turns that message's property map into a blend followed by a refresh of the
 * device lights.
 */
#include "render/ZKRLightRig.h"

#include "core/message/IZKUMessageHandler.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMsg.h"
#include "render/model/ZKRPropKeys.h"

ZKRLightRig::ZKRLightRig(IZKUMessageHandler& handler, ZKUResourceName const& name, IZKRLightManager& manager)
    : ZKRLightContext(manager), ZKUResource(name, kResourceTypeLightRig), ZKUListener(handler)
{
    handler.subscribeToMessage(ZKRMsg::InteroplateLight, this);
}

ZKRLightRig::ZKRLightRig(ZKRLightRig const& other)
    : ZKRLightContext(other), ZKUResource(other.getResourceName(), kResourceTypeLightRig),
      ZKUListener(other.getMessageHandler())
{
    // The listener base is built anew from the handler, so the copy has to subscribe for itself.
    getMessageHandler().subscribeToMessage(ZKRMsg::InteroplateLight, this);
}

void ZKRLightRig::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKRMsg::InteroplateLight || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    float const fraction = map->getFloat(kInterpolationPeriodToken, 0.0f);
    ZKStringToken const& name = map->getStringToken(kLightNameToken, ZKStringToken::sEmptyString);
    // An unknown name, or that of the current time of day, gives false, and the device lights stay
    // as they are.
    if (interpolate(fraction, name.getStr().c_str()))
    {
        refresh();
    }
}
