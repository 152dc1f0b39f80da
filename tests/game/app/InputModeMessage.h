#pragma once
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <vector>

// Puts the players in the input mode, as the game's tools and screens ask for it.
inline void sendInputMode(IZKUMessageHandler& bus, int mode, std::vector<int> const& players)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kInputModeToken, mode, kAllocBucketGeneral);
    map->setProperty(kPlayerIDListToken, ZKPropertyIntList(players.begin(), players.end()), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, map));
}
