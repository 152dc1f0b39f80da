#pragma once
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "ui/ZKUICursorInitializer.h"

#include <utility>
#include <vector>

class IZKGUIManager;
class IZKPropertyMap;
class IZKUResourceManager;

// Routes the cursor messages to the players' cursors: PushCursor and PlayCursorAnimation name a
// cursor, which the player's name map turns into an image; PopCursor takes an owner's entry off;
// ClearCursorStacks clears every stack to its bottom. Without "PlayerID" a message is for every
// player; a player id outside the players is ignored. An owner is its "GUID" token, none without one.
class ZKUICursorManager : public ZKUListener
{
public:
    ZKUICursorManager(IZKUMessageHandler& bus, IZKGUIManager& gui, IZKUResourceManager& resources, int playerCount);
    ~ZKUICursorManager() override;
    ZKUICursorManager(ZKUICursorManager const&) = delete;
    ZKUICursorManager& operator=(ZKUICursorManager const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    void processMessageForCursor(unsigned int type, IZKPropertyMap const& map, int player);
    // The player's image of the cursor; empty, and reported once, when the player's map lacks it.
    ZKUnicodeString getFilename(ZKStringToken const& cursorName, unsigned long player) const;

    unsigned long getCursorCount() const { return mCursors.size(); }
    ZKUICursor const* getCursor(unsigned long player) const
    {
        return player < mCursors.size() ? mCursors[player] : nullptr;
    }

private:

    ZKUICursorInitializer::Cursors mCursors;
    ZKUICursorInitializer::NameMaps mNameMaps;
    // The names already reported missing, with their player.
    using MissingName = std::pair<ZKStringToken, unsigned long>;
    mutable std::vector<MissingName, ZKAllocator<MissingName, ZKUICursorInitializer::kAllocBucket>> mMissingNames;
};
