// The letterbox bars: what a run of camera and setting messages opens, restarts and closes.
#include "game/gui/screens/QXGUILetterboxListener.h"

#include "core/message/ZKAMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/gui/ScreenTestSupport.h"
#include "ui/ZKGameToFlashInterpreter.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Notes the layout's opening among the commands the forced actions call on the movie.
class LetterboxOpenLog : public ZKUListener
{
public:
    LetterboxOpenLog(IZKUMessageHandler& bus, ScreenTestLayout& layout) : ZKUListener(bus), mLayout(layout)
    {
        // Subscribes to the open message alone, which is what makes the cast in processMessage
        // valid.
        bus.subscribeToMessage(ZKUIMessageVals::OpenGUI, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // Writes into the layout's own command list, so openings and movie calls end up in one
        // sequence and their order can be compared.
        mLayout.commands.push_back(std::string("open ") +
                                   static_cast<ZKGUIMessage const&>(message).getGUILayoutName().getStr().c_str());
    }

private:
    ScreenTestLayout& mLayout;
};

class QXGUILetterboxListenerTest : public GameAppBusTest
{
protected:
    QXGUILetterboxListenerTest() { mGUI.layouts["LetterboxOverlay"] = &mLayout; }

    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    // The listener under test is given the bus and no GUI manager, so its calls reach the
    // recording layout through this interpreter.
    ZKGameToFlashInterpreter mInterpreter{mBus, mGUI};
    // Holds a reference to the layout, which is therefore declared before it.
    LetterboxOpenLog mLog{mBus, mLayout};
};
} // namespace

TEST_F(QXGUILetterboxListenerTest, TrackingOpensTheBarsAndCameraOrSettingChangesCloseThem)
{
    // The messages a case can send. The last two are both close messages and differ in the layout
    // they name.
    enum eStep
    {
        kStart,
        kEnd,
        kSwitch,
        kSettingGone,
        kClosed,
        kOtherClosed
    };
    // The commands are the complete expected sequence, so an empty list demands that nothing is
    // opened or called.
    struct Case
    {
        char const* name;
        std::vector<eStep> steps;
        std::vector<std::string> commands;
    } const cases[] = {
        {"a start opens", {kStart}, {"open LetterboxOverlay"}},
        {"a second start restarts", {kStart, kStart}, {"open LetterboxOverlay", "restartLetterBox()"}},
        {"the end closes", {kStart, kEnd}, {"open LetterboxOverlay", "closeLetterBox()"}},
        {"up until the layout's close is seen",
         {kStart, kSettingGone, kStart},
         {"open LetterboxOverlay", "closeLetterBox()", "restartLetterBox()"}},
        {"reopened once closed",
         {kStart, kSwitch, kClosed, kStart},
         {"open LetterboxOverlay", "closeLetterBox()", "open LetterboxOverlay"}},
        {"another layout's close changes nothing",
         {kStart, kOtherClosed, kEnd},
         {"open LetterboxOverlay", "closeLetterBox()"}},
        {"nothing to close while closed", {kSwitch, kEnd, kSettingGone}, {}},
    };
    for (Case const& c : cases)
    {
        mLayout.commands.clear();
        // A new listener per case begins with the bars down, whatever the case before it left
        // behind.
        QXGUILetterboxListener const listener(mBus);
        // Take "reopened once closed": the start opens, the camera switch sends "closeLetterBox",
        // the close message marks the bars as down, and the next start opens them again. Without
        // that close message the second start would only restart them, as in the case before it.
        for (eStep step : c.steps)
        {
            switch (step)
            {
            case kStart: mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AutoTrackingStarted, newMap())); break;
            case kEnd: mBus.dispatchMessage(ZKUMessage(ZKAMsg::AutoTrackingEnded)); break;
            case kSwitch: mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SwitchCamera, newMap())); break;
            // Sent with a null map, so closing must not depend on anything the message carries.
            case kSettingGone: mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SettingDeactivated, nullptr)); break;
            case kClosed:
                // The test sends the close itself, because "closeLetterBox" is merely recorded
                // here. Until this message arrives the listener counts the bars as up.
                mBus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, ZKStringToken("LetterboxOverlay")));
                break;
            case kOtherClosed:
                // A different layout name, so the listener has to compare names before it counts
                // the bars as down.
                mBus.dispatchMessage(ZKGUIMessage(ZKUIMessageVals::CloseGUI, ZKStringToken("TextPopUp")));
                break;
            }
        }
        EXPECT_EQ(mLayout.commands, c.commands) << c.name;
    }
}
