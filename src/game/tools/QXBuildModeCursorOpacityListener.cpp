/*
 * Translates hover messages about build items into cursor opacity messages for one player. The
 * listener subscribes on construction and, while active, answers a matching message by putting the
 * new opacity into a property map it made once and sending that map on the same bus.
 */
#include "game/tools/QXBuildModeCursorOpacityListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kQXBuildModeCursorOpacityListenerBucket = static_cast<eAllocBucket>(13);
} // namespace

QXBuildModeCursorOpacityListener::QXBuildModeCursorOpacityListener(IZKUMessageHandler& bus, int player)
    : ZKUListener(bus), mMessage(ZKPropertyMapFactory().createPropertyMap(kQXBuildModeCursorOpacityListenerBucket)),
      mPlayer(player)
{
    if (mMessage)
    {
        // The player is set just once; later sends change only the opacity value.
        mMessage->setProperty(kPlayerIDToken, player, kQXBuildModeCursorOpacityListenerBucket);
    }
    bus.subscribeToMessage(QXMessageTypes::CursorOverBuildItem, this);
}

QXBuildModeCursorOpacityListener::~QXBuildModeCursorOpacityListener()
{
    // Matches the subscription in the constructor, so the bus keeps no pointer to a destroyed
    // listener.
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::CursorOverBuildItem, this);
}

void QXBuildModeCursorOpacityListener::processMessage(ZKUMessage const& message)
{
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (!mActive || message.getTypeId() != QXMessageTypes::CursorOverBuildItem || carrier == nullptr || !mMessage)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = carrier->getVal();
    int const* const player = map ? map->getCheckedPointer<int>(kPlayerIDToken) : nullptr;
    // A message without an integer player id is ignored, like one for another player.
    if (player == nullptr || *player != mPlayer)
    {
        return;
    }
    // A missing flag counts as not over an item, so the cursor gets kDimmed.
    bool const over = map->getBool(kBoolValueToken, false);
    mMessage->setProperty(kIntValueToken, over ? 100 : kDimmed, kQXBuildModeCursorOpacityListenerBucket);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetCursorOpacity, mMessage));
}
