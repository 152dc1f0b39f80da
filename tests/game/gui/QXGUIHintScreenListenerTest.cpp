// The hint screen: the controls help its data file names, and the back button hidden until the
// tutorial was seen.
#include "game/gui/screens/QXGUIHintScreenListener.h"

#include "core/file/ZKUResourceName.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/setting/QXTutorialShown.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "resource/ZKSettingParameterizationHandler.h"
#include "resource/ZKSettingParameterizedLoader.h"
#include "support/RecordingErrorHandler.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Supplies the recording layout and the pieces a parameterized loader needs. Loader, files and
// listener are made anew for each case inside the test.
class QXGUIHintScreenListenerTest : public GameAppBusTest
{
protected:
    QXGUIHintScreenListenerTest() { mGUI.layouts["HintScreen"] = &mLayout; }

    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    ZKPropertyKeyToTypeMap mKeyTypes;
    ScreenTestSetting mSetting;
    // Built from the two members above it, so it has to stay declared after them.
    ZKSettingParameterizationHandler mParameters{mKeyTypes, mSetting};
};
} // namespace

TEST_F(QXGUIHintScreenListenerTest, ShowsTheHelpResourceAndHidesTheBackButtonUntilTheTutorialWasSeen)
{
    // One row gives the state of the data file and of the tutorial flag, the commands expected
    // from a single show, and the number of error reports for the whole case.
    struct Case
    {
        char const* name;
        char16_t const* help; // null: the file has no "HelpResource"
        bool fileLoads;
        bool tutorialShown;
        std::vector<std::string> commands;
        unsigned long reports;
    } const cases[] = {
        {"first time", u"UI/Help/Controls.pmp", true, false,
         {"showControls(UI/Help/Controls.pmp)", "updateUI()", "hideBackButton(true)"}, 0},
        {"tutorial seen", u"UI/Help/Controls.pmp", true, true, {"showControls(UI/Help/Controls.pmp)", "updateUI()"}, 0},
        {"no help resource", nullptr, true, true, {"showControls()", "updateUI()"}, 0},
        {"no file", nullptr, false, false, {"showControls()", "updateUI()", "hideBackButton(true)"}, 1},
    };
    for (Case const& c : cases)
    {
        MapResourceManager resources;
        ZKSettingParameterizedLoader loader(mParameters, resources);
        if (c.fileLoads)
        {
            ZKURefCountedPtr<IZKPropertyMap> const hints = newMap();
            if (c.help != nullptr)
            {
                // Without this entry the file still loads, so "showControls" is sent with an empty
                // argument and nothing is reported.
                hints->setProperty(kHelpResourceToken, ZKUResourceName(c.help), kAllocBucketGeneral);
            }
            // The file has to be in place before the listener is built, because that is when it is
            // read. Leaving it out is how the "no file" case makes the load fail.
            resources.add(u"UI/Data/HintScreen.xml", hints);
        }
        QXTutorialShown shown;
        if (c.tutorialShown)
        {
            // Set before any show. The expected "hideBackButton(true)" follows this flag alone,
            // whether or not the file loaded.
            shown.setShown();
        }
        RecordingErrorHandler errors;
        mLayout.commands.clear();
        QXGUIHintScreenListener const listener(mBus, mGUI, loader, shown, errors);
        HeardMessages opened(mBus, {ZKUIMessageVals::OpenGUI});
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ShowHintScreen));
        // Showing twice proves that the commands repeat in full, while a missing file is still
        // reported once, not once per show.
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ShowHintScreen));
        // The expected list is one show's commands written twice, for example two commands for
        // "tutorial seen" become four.
        std::vector<std::string> twice = c.commands;
        twice.insert(twice.end(), c.commands.begin(), c.commands.end());
        EXPECT_EQ(mLayout.commands, twice) << c.name;
        EXPECT_EQ(opened.types.size(), 2u) << c.name << ": opened at every show";
        EXPECT_EQ(errors.reports.size(), c.reports) << c.name;
    }
}
