/*
 * Splits the player indices from 0 to mPlayers - 1 into two lists that live inside two property
 * maps, then sends each map as a SetInputMode message. The constructor builds the maps and lists
 * once, and every valid request clears and refills them in place. The raw list pointers are
 * therefore good only as long as the maps keep those list properties.
 */
#include "game/tools/QXExclusiveInputModeChangeListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/ISALReportWriter.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>

QXExclusiveInputModeChangeListener::QXExclusiveInputModeChangeListener(IZKUMessageHandler& bus, int players,
                                                                       ISALReportWriter& report)
    : ZKUListener(bus), mIncludedMap(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(13))),
      mExcludedMap(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(13))),
      mPlayers(std::max(players, 0)), mReport(report)
{
    bus.subscribeToMessage(ZKAMsg::SetExclusiveInputMode, this);
    if (mIncludedMap && mExcludedMap)
    {
        // Both pointers stay null when either map could not be made, and processMessage() then
        // ignores every request.
        mpIncluded = createIntList(*mIncludedMap, mPlayers);
        mpExcluded = createIntList(*mExcludedMap, mPlayers);
        // The mode of the excluded players is the same for every request, so it is set once here;
        // the included map gets its mode per request.
        mExcludedMap->setProperty(kInputModeToken, static_cast<int>(ZKIM_INACTIVE),
                                  static_cast<eAllocBucket>(4));
    }
}

ZKPropertyIntList* QXExclusiveInputModeChangeListener::createIntList(IZKPropertyMap& map, int players)
{
    // The list is stored first and looked up afterwards, because the temporary passed in dies with
    // this statement and the pointer has to address the list held by the map.
    map.setProperty(kPlayerIDListToken, ZKPropertyIntList(), static_cast<eAllocBucket>(4));
    ZKPropertyIntList* const list = map.getPropertyPointer<ZKPropertyIntList>(kPlayerIDListToken);
    if (list != nullptr)
    {
        // One list can receive at most all the players, so this is the largest size it needs.
        list->reserve(static_cast<std::size_t>(players));
    }
    return list;
}

void QXExclusiveInputModeChangeListener::addToList(int player, bool included)
{
    (included ? mpIncluded : mpExcluded)->push_back(player);
}

void QXExclusiveInputModeChangeListener::processMessage(ZKUMessage const& message)
{
    if (mpIncluded == nullptr || mpExcluded == nullptr || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map || (*map)[kInputModeToken].getBaseValue() == nullptr)
    {
        mReport.addReportLine("SetExclusiveInputMode without an InputMode is ignored.");
        return;
    }
    mpIncluded->clear();
    mpExcluded->clear();
    mIncludedMap->setProperty(kInputModeToken, map->getInt(kInputModeToken), static_cast<eAllocBucket>(4));
    // A list takes precedence over a single player ID. With 4 players and a list of 0, 2 and 7,
    // players 0 and 2 are included and 1 and 3 excluded; 7 matches no player, and a repeated ID
    // still adds its player once.
    if (ZKPropertyIntList const* const listed =
            map->getPropertyPointerConst<ZKPropertyIntList>(kPlayerIDListToken))
    {
        for (int player = 0; player < mPlayers; ++player)
        {
            addToList(player, std::find(listed->begin(), listed->end(), player) != listed->end());
        }
    }
    else if ((*map)[kPlayerIDToken].getBaseValue() != nullptr)
    {
        // An ID outside the player range matches nobody, so every player ends up excluded.
        int const chosen = map->getInt(kPlayerIDToken);
        for (int player = 0; player < mPlayers; ++player)
        {
            addToList(player, player == chosen);
        }
    }
    dispatchMessages();
}

void QXExclusiveInputModeChangeListener::dispatchMessages()
{
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mIncludedMap));
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mExcludedMap));
}
