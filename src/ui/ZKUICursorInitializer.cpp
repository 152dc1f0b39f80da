/*
 * Fills two lists that share the player number as index: name maps loaded from files, and cursors
 * that all use one layout. The caller owns the objects put in both lists.
 */
#include "ui/ZKUICursorInitializer.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/StringTokenMap.h"
#include "core/string/ZKUnicodeString.h"
#include "property/convert/ZKStringTokenMapFactory.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUICursor.h"

#include "console/OS.h"

#include <algorithm>
#include <cstdio>

void ZKUICursorInitializer::initializeCursors(Cursors& cursors, NameMaps& maps, unsigned int playerCount)
{
    // Also keeps the player number in the map's file name to one digit.
    unsigned int const players = std::min(playerCount, kMaxPlayers);
    IZKGUILayout* const layout = mGUI.findUILayoutByName(ZKStringToken("PlayerCursor"));
    // With no players there is no cursor to miss the layout, so nothing is reported.
    if (layout == nullptr && players > 0)
    {
        OSReport("The cursor layout PlayerCursor is not known; no cursor is shown.\n");
    }
    for (unsigned int player = 0; player < players; ++player)
    {
        // Pushed even when null, so that later players' maps keep their index.
        maps.push_back(loadNameMap(player));
    }
    for (unsigned int player = 0; player < players; ++player)
    {
        cursors.push_back(new (kAllocBucket) ZKUICursor(mBus, layout, static_cast<int>(player)));
    }
}

StringTokenMap* ZKUICursorInitializer::loadNameMap(unsigned int player)
{
    char path[64];
    // Players count from 0 but files from 1: player 0 reads Player1CursorFilenameMap.xml.
    std::snprintf(path, sizeof path, "UI/Cursor/Player%uCursorFilenameMap.xml", player + 1);
    ZKUnicodeString file;
    file.appendBytes(path);
    ZKURefCountedConstPtr<IZKPropertyMap> loaded =
        mResources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(file), true, IZKPropertyMap::getStaticResourceType());
    // Loading goes on after the report, so the player still gets a map object.
    if (!loaded)
    {
        OSReport("The cursor map %s does not load; player %u's cursor names show no image.\n", path, player + 1);
    }
    auto* const map = new (kAllocBucket) StringTokenMap;
    if (map != nullptr)
    {
        ZKStringTokenMapFactory::fillStringTokenMap(loaded, *map);
    }
    return map;
}
