/*
 * Keeps one pointer report per player, written by the button, move and active-status handlers and
 * closed off by endGUIUpdate. Every handler looks its report up through getReport and drops the
 * event when the player is out of range. The reports are created in the constructor and their
 * number stays fixed.
 */
#include "ui/ZKGUIMouseUpdater.h"

#include "core/math/ZKUCoord2D.h"

ZKGUIMouseUpdater::ZKGUIMouseUpdater(unsigned int playerCount) : mReports(playerCount) {}

unsigned int ZKGUIMouseUpdater::convertMouseButtonID(IALButton const& button)
{
    switch (static_cast<unsigned int>(button))
    {
    case 256:
        return 1;
    case 257:
        return 4;
    case 258:
        return 2;
    default:
        return 0;
    }
}

void ZKGUIMouseUpdater::handleMouseButtonEvent(unsigned int player, IALButton const& button,
                                               unsigned int buttonIndex, bool down)
{
    ZKGUIMouseStateReport* const report = getReport(player);
    if (report == nullptr)
    {
        return;
    }
    // An unmapped button gives bit 0 and leaves the mask alone. With 256 and 258 held the mask is
    // 1 | 2 = 3; releasing 256 leaves 3 & ~1 = 2.
    unsigned int const bit = convertMouseButtonID(button);
    report->buttonMask = down ? (report->buttonMask | bit) : (report->buttonMask & ~bit);
    // The mask above changes even when the index is 11 or more; only the per-button states need
    // this range.
    if (buttonIndex < ZKGUIMouseStateReport::kButtonCount)
    {
        report->previousButtons[buttonIndex] = report->currentButtons[buttonIndex];
        report->currentButtons[buttonIndex] = down;
    }
}

void ZKGUIMouseUpdater::handleMouseMoveEvent(unsigned int player, ZKUCoord2D const& position)
{
    if (ZKGUIMouseStateReport* const report = getReport(player))
    {
        report->x = position.x;
        report->y = position.y;
    }
}

void ZKGUIMouseUpdater::handleMouseActiveStatusChange(unsigned int player, bool active)
{
    if (ZKGUIMouseStateReport* const report = getReport(player))
    {
        report->active = active;
    }
}

void ZKGUIMouseUpdater::endGUIUpdate()
{
    for (ZKGUIMouseStateReport& report : mReports)
    {
        report.pointerTaken = false;
        // Without this copy a button pressed once would still differ from its previous state at
        // later updates.
        report.previousButtons = report.currentButtons;
    }
}

ZKGUIMouseStateReport* ZKGUIMouseUpdater::getReport(unsigned int player)
{
    return player < mReports.size() ? &mReports[player] : nullptr;
}

ZKGUIMouseStateReport const* ZKGUIMouseUpdater::getReport(unsigned int player) const
{
    return player < mReports.size() ? &mReports[player] : nullptr;
}
