#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/platform/IALButton.h"
#include "ui/ZKGUIMouseStateReport.h"

#include <vector>

struct ZKUCoord2D;

// Each player's pointer state for the GUI: the input layer writes it as changes arrive, the GUI
// manager's update lets the layouts read it and then ends the update. Reports exist for players
// 0 to count - 1; reports for other players are ignored.
class ZKGUIMouseUpdater
{
public:
    static constexpr eAllocBucket kAllocBucketReports = static_cast<eAllocBucket>(13);

    explicit ZKGUIMouseUpdater(unsigned int playerCount);

    // Moves the button's mask bit, and shifts the button index's state into previous.
    void handleMouseButtonEvent(unsigned int player, IALButton const& button, unsigned int buttonIndex, bool down);
    void handleMouseMoveEvent(unsigned int player, ZKUCoord2D const& position);
    void handleMouseActiveStatusChange(unsigned int player, bool active);
    // The kit's mouse-button bit of an input-layer button: 256 -> 1, 257 -> 4, 258 -> 2, else 0.
    static unsigned int convertMouseButtonID(IALButton const& button);

    // After the layouts read the reports: pointer-taken flags cleared, current copied to previous.
    void endGUIUpdate();

    unsigned int getPlayerCount() const { return static_cast<unsigned int>(mReports.size()); }
    // Null for a player out of range.
    ZKGUIMouseStateReport* getReport(unsigned int player);
    ZKGUIMouseStateReport const* getReport(unsigned int player) const;

private:
    std::vector<ZKGUIMouseStateReport, ZKAllocator<ZKGUIMouseStateReport, kAllocBucketReports>> mReports;
};
