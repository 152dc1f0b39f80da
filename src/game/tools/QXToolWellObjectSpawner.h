#pragma once
#include "core/message/ZKUListener.h"

class IZKSettingManager;
class ZKEntityTracker;

// Clears away what a player drops from the tool well: when the player lets go of a tool-well item
// (ToolWellItemReleased for that player, or for every player when it names none), the entity the
// player carries or has just let go is destroyed if it came from the tool well ("ToolWellSource"),
// and the player's tracker lets it go. Other entities are left alone.
class QXToolWellObjectSpawner : public ZKUListener
{
public:
    QXToolWellObjectSpawner(IZKUMessageHandler& bus, IZKSettingManager const& settings, ZKEntityTracker& tracker,
                            int player);
    ~QXToolWellObjectSpawner() override;
    QXToolWellObjectSpawner(QXToolWellObjectSpawner const&) = delete;
    QXToolWellObjectSpawner& operator=(QXToolWellObjectSpawner const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    IZKSettingManager const& mSettings;
    int mPlayer;
    ZKEntityTracker& mTracker;
};
