// The photo overlay: the tool well panel's photo slots while the camera is in use, counted in and
// out of photo mode.
#include "game/gui/screens/QXGUIPhotoOverlayListener.h"

#include "core/message/ZKAMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/photo/IQXPhotoSlots.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class OverlayTestSlots : public IQXPhotoSlots
{
public:
    unsigned int getAvailableSlots() const override { return total - used; }
    unsigned int getUsedSlots() const override { return used; }
    unsigned int getTotalSlots() const override { return total; }

    unsigned int used = 2;
    unsigned int total = 10;
};

class QXGUIPhotoOverlayListenerTest : public GameAppBusTest
{
protected:
    QXGUIPhotoOverlayListenerTest() { mGUI.layouts["ToolWellPanel"] = &mLayout; }

    // "in", "out", "input <mode>", "taken" (one more slot used), "failed".
    void play(std::vector<std::string> const& steps)
    {
        for (std::string const& step : steps)
        {
            if (step == "in" || step == "out")
            {
                mBus.dispatchMessage(ZKUMessage(step == "in" ? QXMessageTypes::PhotoModeEntered
                                                             : QXMessageTypes::PhotoModeExited));
            }
            else if (step.rfind("input ", 0) == 0)
            {
                ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
                map->setProperty(kInputModeToken, std::stoi(step.substr(6)), kAllocBucketGeneral);
                mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, map));
            }
            else if (step == "taken")
            {
                ++mSlots.used;
                mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoTaken));
            }
            else
            {
                mBus.dispatchMessage(ZKUMessage(QXMessageTypes::PhotoFailed));
            }
        }
    }

    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    OverlayTestSlots mSlots;
};
} // namespace

TEST_F(QXGUIPhotoOverlayListenerTest, PhotoModeShowsTheSlotsOnceAndPhotosUpdateThemOnlyWhileItLasts)
{
    struct Case
    {
        char const* name;
        std::vector<std::string> steps;
        std::vector<std::string> commands;
        bool activeAfter;
    } const cases[] = {
        {"a photo outside photo mode", {"taken", "failed"}, {}, false},
        {"in, a photo, a failure, out",
         {"in", "taken", "failed", "out", "taken"},
         {"loadPhotoSlotsDisplay(true,2,10)", "loadPhotoSlotsDisplay(true,3,10)",
          "displayPhotoSlotsFullDialog()", "loadPhotoSlotsDisplay(false,3,10)"},
         false},
        {"entered twice, left once", {"in", "in", "out"}, {"loadPhotoSlotsDisplay(true,2,10)"}, true},
        {"the photo input mode enters",
         {"input 26", "taken"},
         {"loadPhotoSlotsDisplay(true,2,10)", "loadPhotoSlotsDisplay(true,3,10)"},
         true},
        {"another input mode does not", {"input 3", "taken"}, {}, false},
        {"an exit without an entry", {"out", "taken"}, {"loadPhotoSlotsDisplay(false,2,10)"}, false},
    };
    for (Case const& c : cases)
    {
        mSlots.used = 2;
        mLayout.commands.clear();
        {
            QXGUIPhotoOverlayListener overlay(mBus, mGUI, mSlots);
            play(c.steps);
            EXPECT_EQ(mLayout.commands, c.commands) << c.name;
            EXPECT_EQ(overlay.isActive(), c.activeAfter) << c.name;
            EXPECT_EQ(overlay.getInputMode(), ZKIM_PHOTO);
        }
    }
}

TEST_F(QXGUIPhotoOverlayListenerTest, WithoutTheToolWellPanelTheOverlayStillCountsPhotoMode)
{
    ScreenTestGUIManager none;
    QXGUIPhotoOverlayListener overlay(mBus, none, mSlots);
    play({"in", "taken", "failed"});
    EXPECT_TRUE(overlay.isActive());
    play({"out"});
    EXPECT_FALSE(overlay.isActive());
}
