/*
 * Subscribes itself to one message on construction and, at each arrival, hands a full set of
 * values to the sensitivity setter. The values come from the message's map or, failing that, from
 * an empty one, so the same reads serve both cases.
 */
#include "input/ZKUInputConfigurerWii.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IALWiiRemoteSensitivitySetter.h"
#include "core/platform/SAL.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKUInputConfigurerWii::ZKUInputConfigurerWii(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(ZKUMsg::SetInputConfiguration, this);
}

void ZKUInputConfigurerWii::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKUMsg::SetInputConfiguration)
    {
        return;
    }
    // A message without a map applies the defaults.
    ZKURefCountedPtr<IZKPropertyMap> map;
    if (message.isPropertyMapMessage())
    {
        // The cast is valid only because the message has just said that it is a property map
        // message.
        map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    }
    if (!map)
    {
        map = ZKPropertyMapFactory().getEmptyPropertyMap();
    }
    SAL* const sal = SAL::getInstance();
    // Without a SAL instance the count of remotes is 0.
    int const remotes = sal != nullptr ? sal->getNumInputDevices() : 0;
    // Radii fall back to 0, sensitivities and scales to 1. A message holding only a pointer
    // sensitivity of 2 thus puts the other five settings back to these.
    IALWiiRemoteSensitivitySetter().setSensitivity(
        remotes, map->getFloat(kAccPlayRadiusToken, 0.0f), map->getFloat(kAccSensitivityToken, 1.0f),
        map->getFloat(kPointerPlayRadiusToken, 0.0f), map->getFloat(kPointerSensitivityToken, 1.0f),
        map->getFloat(kPointerScaleXToken, 1.0f), map->getFloat(kPointerScaleYToken, 1.0f));
}
