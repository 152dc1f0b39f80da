#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKGUIManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class StringTokenMap;
class ZKUICursor;

// Builds the players' cursors on the "PlayerCursor" layout and their cursor-name maps from
// "UI/Cursor/Player1CursorFilenameMap.xml" ... "Player4...". A map that does not load is empty
// and reported; a missing layout is reported and the cursors show nothing.
class ZKUICursorInitializer
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    static constexpr unsigned int kMaxPlayers = 4;
    using Cursors = std::vector<ZKUICursor*, ZKAllocator<ZKUICursor*, static_cast<eAllocBucket>(64)>>;
    using NameMaps = std::vector<StringTokenMap*, ZKAllocator<StringTokenMap*, kAllocBucket>>;

    ZKUICursorInitializer(IZKGUIManager& gui, IZKUResourceManager& resources, IZKUMessageHandler& bus)
        : mGUI(gui), mResources(resources), mBus(bus)
    {
    }

    // One map and one cursor for each player up to four.
    void initializeCursors(Cursors& cursors, NameMaps& maps, unsigned int playerCount);

private:
    StringTokenMap* loadNameMap(unsigned int player);

    IZKGUIManager& mGUI;
    IZKUResourceManager& mResources;
    IZKUMessageHandler& mBus;
};
