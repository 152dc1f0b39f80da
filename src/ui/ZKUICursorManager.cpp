/*
 * Receives the cursor messages, works out which players they concern and calls those players'
 * cursors. Names become image files through the per-player map on the way, so the same message can
 * show a different image for each player. The manager owns the cursors and maps that the
 * initializer builds, and both lists are indexed by player number.
 */
#include "ui/ZKUICursorManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/StringTokenMap.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/ZKUICursor.h"
#include "ui/message/ZKUIMessageVals.h"

#include "console/OS.h"

#include <algorithm>

ZKUICursorManager::ZKUICursorManager(IZKUMessageHandler& bus, IZKGUIManager& gui, IZKUResourceManager& resources,
                                     int playerCount)
    : ZKUListener(bus)
{
    // A negative count has to become 0 before the conversion: -1 would turn into a huge unsigned
    // number and be capped to four players. The cursors exist before the subscriptions below, so
    // the first message finds them.
    ZKUICursorInitializer(gui, resources, bus)
        .initializeCursors(mCursors, mNameMaps, playerCount > 0 ? static_cast<unsigned int>(playerCount) : 0);
    for (unsigned int type : {ZKUIMessageVals::PushCursor, ZKUIMessageVals::PopCursor,
                              ZKUIMessageVals::ClearCursorStacks, ZKUIMessageVals::PlayCursorAnimation})
    {
        bus.subscribeToMessage(type, this);
    }
}

ZKUICursorManager::~ZKUICursorManager()
{
    // Unsubscribing comes before the deletes, so no message is routed to a deleted cursor.
    // Deleting a cursor also unsubscribes its animation, so the message handler must still be
    // alive here.
    for (unsigned int type : {ZKUIMessageVals::PushCursor, ZKUIMessageVals::PopCursor,
                              ZKUIMessageVals::ClearCursorStacks, ZKUIMessageVals::PlayCursorAnimation})
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
    for (ZKUICursor* cursor : mCursors)
    {
        delete cursor;
    }
    for (StringTokenMap* map : mNameMaps)
    {
        delete map;
    }
}

void ZKUICursorManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // Handled before the map is looked at: this message needs none, and a player id in it has no
    // effect.
    if (type == ZKUIMessageVals::ClearCursorStacks)
    {
        std::for_each(mCursors.begin(), mCursors.end(), [](ZKUICursor* cursor) { cursor->clearCursorStack(); });
        return;
    }
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = carrier != nullptr ? carrier->getVal() : nullptr;
    if (!map)
    {
        return;
    }
    if (int const* const player = map->getCheckedPointer<int>(kPlayerIDToken))
    {
        processMessageForCursor(type, *map, *player);
        return;
    }
    for (unsigned long player = 0; player < mCursors.size(); ++player)
    {
        processMessageForCursor(type, *map, static_cast<int>(player));
    }
}

void ZKUICursorManager::processMessageForCursor(unsigned int type, IZKPropertyMap const& map, int player)
{
    // The sign is tested first, since the cast would turn a negative id into a large index.
    if (player < 0 || static_cast<unsigned long>(player) >= mCursors.size())
    {
        return;
    }
    ZKUICursor& cursor = *mCursors[static_cast<unsigned long>(player)];
    ZKStringToken const* const guid = map.getCheckedPointer<ZKStringToken>(kGUIDToken);
    // Entries pushed without a GUID all share the empty token as owner, so a pop without a GUID
    // removes the latest of those.
    ZKStringToken const& owner = guid != nullptr ? *guid : ZKStringToken::sEmptyString;
    // Comes before the name lookup because a pop is decided by owner alone and may carry no cursor
    // name.
    if (type == ZKUIMessageVals::PopCursor)
    {
        cursor.popCursor(owner);
        return;
    }
    ZKStringToken const* const name = map.getCheckedPointer<ZKStringToken>(kCursorNameToken);
    if (name == nullptr)
    {
        return;
    }
    if (type == ZKUIMessageVals::PushCursor)
    {
        cursor.pushCursor(getFilename(*name, static_cast<unsigned long>(player)), owner);
    }
    else if (type == ZKUIMessageVals::PlayCursorAnimation)
    {
        cursor.playCursorAnimation(getFilename(*name, static_cast<unsigned long>(player)));
    }
}

ZKUnicodeString ZKUICursorManager::getFilename(ZKStringToken const& cursorName, unsigned long player) const
{
    ZKStringToken const& image =
        player < mNameMaps.size() && mNameMaps[player] != nullptr ? mNameMaps[player]->getValue(cursorName)
                                                                  : ZKStringToken::sEmptyString;
    ZKUnicodeString file;
    // A missing map, an unknown name and a name mapped to empty text all fall through to the
    // report below.
    if (!image.getStr().empty())
    {
        file.appendBytes(image.getStr().c_str());
        return file;
    }
    // The player is part of the key: a name missing for players 0 and 1 is reported twice, once
    // for each map, however often it is asked for.
    auto const key = std::make_pair(cursorName, player);
    if (std::find(mMissingNames.begin(), mMissingNames.end(), key) == mMissingNames.end())
    {
        mMissingNames.push_back(key);
        OSReport("The cursor %s is not in UI/Cursor/Player%luCursorFilenameMap.xml; an empty image is shown.\n",
                 cursorName.getStr().c_str(), player + 1);
    }
    return file;
}
