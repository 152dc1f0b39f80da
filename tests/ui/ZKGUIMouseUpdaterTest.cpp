/*
 * Checks how mouse events are gathered into one report per player, which the GUI reads between
 * calls of endGUIUpdate. Events change the button mask, the current and previous button arrays,
 * the position and the active flag, and endGUIUpdate then ends the frame's transitions.
 */
#include "core/math/ZKUCoord2D.h"
#include "ui/ZKGUIMouseUpdater.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZKGUIMouseUpdaterTest, PointerButtonsMoveTheirMaskBits)
{
    struct Case
    {
        unsigned int button;
        unsigned int bit;
    };
    // The bits do not follow the button order: 257 gives 4 and 258 gives 2. Button 0x115 has no
    // bit, yet its index 3 is still marked as pressed.
    for (Case const& c : {Case{256, 1}, Case{257, 4}, Case{258, 2}, Case{0x115, 0}})
    {
        ZKGUIMouseUpdater updater(2);
        updater.handleMouseButtonEvent(1, static_cast<IALButton>(c.button), 3, true);
        EXPECT_EQ(updater.getReport(1)->buttonMask, c.bit) << c.button;
        EXPECT_TRUE(updater.getReport(1)->currentButtons[3]);
        updater.handleMouseButtonEvent(1, static_cast<IALButton>(c.button), 3, false);
        EXPECT_EQ(updater.getReport(1)->buttonMask, 0u);
    }
}

TEST(ZKGUIMouseUpdaterTest, APressAndReleaseBetweenUpdatesLeavesOnlyTheRelease)
{
    ZKGUIMouseUpdater updater(1);
    updater.handleMouseButtonEvent(0, static_cast<IALButton>(256), 0, true);
    updater.handleMouseButtonEvent(0, static_cast<IALButton>(256), 0, false);
    ZKGUIMouseStateReport const& report = *updater.getReport(0);
    // The release moves the pressed state into previousButtons, so a click shorter than a frame
    // still shows as a release.
    EXPECT_TRUE(report.previousButtons[0]);
    EXPECT_FALSE(report.currentButtons[0]);
    updater.getReport(0)->pointerTaken = true;
    updater.endGUIUpdate();
    EXPECT_FALSE(report.previousButtons[0]);
    EXPECT_FALSE(report.pointerTaken);
}

TEST(ZKGUIMouseUpdaterTest, ReportsForPlayersOutOfRangeAreIgnored)
{
    // Two players means ids 0 and 1, so 2 is the first id out of range.
    ZKGUIMouseUpdater updater(2);
    updater.handleMouseMoveEvent(0, ZKUCoord2D{10, 20});
    updater.handleMouseActiveStatusChange(0, true);
    updater.handleMouseMoveEvent(2, ZKUCoord2D{1, 1});
    updater.handleMouseButtonEvent(7, static_cast<IALButton>(256), 0, true);
    updater.handleMouseActiveStatusChange(2, true);
    EXPECT_EQ(updater.getReport(2), nullptr);
    EXPECT_EQ(updater.getReport(0)->x, 10);
    EXPECT_EQ(updater.getReport(0)->y, 20);
    EXPECT_TRUE(updater.getReport(0)->active);
    EXPECT_FALSE(updater.getReport(1)->active);
    // A button index beyond the eleven moves the mask only.
    updater.handleMouseButtonEvent(1, static_cast<IALButton>(256), 11, true);
    EXPECT_EQ(updater.getReport(1)->buttonMask, 1u);
}
} // namespace
