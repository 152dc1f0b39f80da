/*
 * Checks which screens the listener manager builds from its services and in what order. The
 * manager walks a fixed list of named steps as it is constructed: a step whose needs are met is
 * built and listed, and others are named in a line of waiting screens. The first test leaves out
 * the optional services and also runs the built screens over the bus. The other two each supply a
 * pair of optional services and expect two more steps in their places. Services must therefore be
 * filled in before the manager is constructed.
 */
#include "game/gui/screens/QXGUIListenerManager.h"

#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/photo/QXGUIPhotoFreezeMode.h"
#include "logic/ZKADelayTimer.h"
#include "ui/IZKVirtualKeyboardHandler.h"
#include "game/setting/NullInstanceDataManager.h"
#include "game/setting/QXTutorialShown.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "resource/ZKSettingParameterizationHandler.h"
#include "resource/ZKSettingParameterizedLoader.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Holds the required services for a manager. No layout is registered with the GUI manager, so the
// screens built here run without one.
class QXGUIListenerManagerTest : public GameAppBusTest
{
protected:
    // The factory's create call hands over a raw pointer, so it is given back here. A manager that
    // uses the state machine is a local of its test and is already gone by then.
    ~QXGUIListenerManagerTest() override { QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow); }

    ScreenTestGUIManager mGUI;
    CursorTestMaps mFiles;
    NullInstanceDataManager mInstances;
    ScreenTestIndex mIndex;
    // Built on the index, which has to be declared before it.
    ScreenTestSlots mSlots{mIndex};
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    ZKURandom mRandom;
    RecordingErrorHandler mErrors;
    ScreenTestEconomy mEconomy;
    ZKStringToken mFamily;
};
} // namespace

// The screens are built in the order of the steps (the main menu before the zoo hub's place), the
// others wait and are named; with no layout loaded every built screen takes its messages, sends no
// command and the flow still moves from the menu to the zoo hub, whose place answers with the
// loading screen and the sample exhibit.
TEST_F(QXGUIListenerManagerTest, BuildsItsScreensInStepOrderAndRunsThemWithoutLayouts)
{
    // The last two services, the virtual keyboard and the photo freeze mode, are null here, so
    // their steps do not count as built.
    QXGUIListenerManager const manager({mBus, mGUI, mFiles, mInstances, mIndex, mSlots, *mFlow, mRandom, mErrors,
                                        mEconomy, mEconomy, mFamily, nullptr, nullptr});
    // The step names come from a static function, so the full list is the same whatever services a
    // manager gets.
    std::vector<char const*> const& steps = QXGUIListenerManager::getStepNames();
    ASSERT_EQ(steps.size(), 37u);
    EXPECT_STREQ(steps.back(), "QXErrorMessageManager");
    // Ten of the 37 steps are built with these services.
    std::vector<std::string> const& built = manager.getBuiltSteps();
    EXPECT_EQ(built, (std::vector<std::string>{"QXGUIMainMenuListener", "QXGUILoadingScreenListener",
                                               "QXGUILetterboxListener", "QXGUIExhibitRankListener", "QXGUITextPopUpListener",
                                               "QXGUIOpenLayoutListener", "QXGUIZooHubListener",
                                               "QXGUIMagicMomentsListener", "QXLostInputFocusHandler",
                                               "QXErrorMessageManager"}));
    EXPECT_EQ(built.back(), steps.back()) << "the error message manager is the last built";
    // Gives a built screen's index in the step list. Comparing a std::string with a char const*
    // compares the text, not the pointers.
    auto const position = [&](std::string const& name)
    { return std::ranges::find_if(steps, [&](char const* step) { return name == step; }) - steps.begin(); };
    // Sorts by position, not by name: the default comparison is applied to the index that the
    // lambda returns for each name.
    EXPECT_TRUE(std::ranges::is_sorted(built, {}, position)) << "built in step order";
    // The start and the end of the line are checked, which pins the order of the waiting screens
    // at both ends without repeating the whole list.
    std::string const waiting = manager.describeWaiting();
    EXPECT_TRUE(waiting.starts_with("Screens waiting: QXGUIExhibitAnimalInfoListener, QXGUIToolWellListener, "
                                    "QXGUIZooMapLaunchScreenListener, "))
        << waiting;
    EXPECT_TRUE(waiting.ends_with(", QXGUIAnimalGalleryListener, QXGUITutorialHubListener")) << waiting;
    EXPECT_EQ(waiting.find("QXGUIMainMenuListener"), std::string::npos);

    // Set up before the first message, and matched exactly below, so it also proves that the
    // earlier messages trigger none of these three.
    HeardMessages heard(mBus, {QXMessageTypes::ActivateLoadingScreen, QXMessageTypes::ShowLoadingHint,
                               QXMessageTypes::LoadSetting});
    // These messages reach screens that have no layout to draw on. They must get through without
    // an error report, which the last line of the test checks.
    mBus.dispatchMessage(ZKUIntMessage(ZKAMsg::EarnedHearts, 1));
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::ActivateToolWellScreen));
    mBus.update();
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateMainMenu));
    ZKURefCountedPtr<IZKPropertyMap> const action = newMap();
    // The menu's choice travels as a map: the action's name and, with it, an unsigned number.
    action->setProperty(kUIActionToken, ZKStringToken("ZooSelected"), kAllocBucketGeneral);
    action->setProperty(kIntValueToken, 0u, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::MainMenuGUIAction, action));
    // Entering the zoo hub's state is what sets off the three messages checked next: the loading
    // screen comes up first, then its hint, and the setting is loaded last.
    EXPECT_EQ(mFlow->getCurrentState()->getID(), QXGUIStateIDs::kZooHubFirst);
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{QXMessageTypes::ActivateLoadingScreen,
                                                      QXMessageTypes::ShowLoadingHint, QXMessageTypes::LoadSetting}));
    EXPECT_TRUE(mErrors.reports.empty());
}

// The keyboard and the photo freeze mode, made earlier by the service layer, count at their own
// steps: the start-up line no longer names them as waiting.
TEST_F(QXGUIListenerManagerTest, TheKeyboardAndThePhotoFreezeMadeElsewhereCountAtTheirSteps)
{
    // Time stands still at 0. The clock exists because the freeze mode needs a timer, the timer a
    // timekeeper and the timekeeper a clock.
    struct Clock final : IZKTimeProvider
    {
        unsigned int getCurrentTime() const override { return 0; }
    } const clock;
    ZKUTimekeeper const keeper(clock, 0);
    ZKADelayTimer timer(keeper);
    QXGUIPhotoFreezeMode const freeze(mBus, timer);
    // An empty handler is enough, since a non-null pointer is what makes the keyboard's step count
    // as built.
    struct Keyboard final : IZKVirtualKeyboardHandler
    {
    } const keyboard;
    QXGUIListenerManager const manager({mBus, mGUI, mFiles, mInstances, mIndex, mSlots, *mFlow, mRandom, mErrors,
                                        mEconomy, mEconomy, mFamily, &keyboard, &freeze});
    // The first test's ten steps plus two: the keyboard falls between the text pop-up and the open
    // layout screen, the freeze mode between that screen and the zoo hub.
    EXPECT_EQ(manager.getBuiltSteps(),
              (std::vector<std::string>{"QXGUIMainMenuListener", "QXGUILoadingScreenListener", "QXGUILetterboxListener",
                                        "QXGUIExhibitRankListener",
                                        "QXGUITextPopUpListener", "VirtualKeyboardHandler", "QXGUIOpenLayoutListener",
                                        "QXGUIPhotoFreezeMode", "QXGUIZooHubListener", "QXGUIMagicMomentsListener",
                                        "QXLostInputFocusHandler", "QXErrorMessageManager"}));
    std::string const waiting = manager.describeWaiting();
    EXPECT_EQ(waiting.find("VirtualKeyboardHandler"), std::string::npos) << waiting;
    EXPECT_EQ(waiting.find("QXGUIPhotoFreezeMode"), std::string::npos) << waiting;
}

// With the parameterized loader and the saved tutorial flag the hint screen and the tutorial hub
// are built at their steps; a hint file that does not load is reported once.
TEST_F(QXGUIListenerManagerTest, TheHintScreenAndTheTutorialHubNeedTheirLoaderAndTheTutorialFlag)
{
    ZKPropertyKeyToTypeMap const keyTypes;
    ScreenTestSetting const setting;
    ZKSettingParameterizationHandler parameters(keyTypes, setting);
    ZKSettingParameterizedLoader loader(parameters, mFiles);
    QXTutorialShown shown;
    // Kept as a named variable because the two services this test is about are set by name
    // afterwards. The first two tests leave them unset, and there neither screen is built.
    QXGUIListenerManager::Services services{mBus,     mGUI,    mFiles,  mInstances, mIndex,   mSlots,  *mFlow,
                                            mRandom,  mErrors, mEconomy, mEconomy,  mFamily, nullptr, nullptr};
    services.parameterizedLoader = &loader;
    services.tutorialShown = &shown;
    QXGUIListenerManager const manager(services);
    // Again ten steps plus two: the hint screen comes after the text pop-up, the tutorial hub
    // after the magic moments.
    EXPECT_EQ(manager.getBuiltSteps(),
              (std::vector<std::string>{"QXGUIMainMenuListener", "QXGUILoadingScreenListener", "QXGUILetterboxListener",
                                        "QXGUIExhibitRankListener",
                                        "QXGUITextPopUpListener", "QXGUIHintScreenListener", "QXGUIOpenLayoutListener",
                                        "QXGUIZooHubListener", "QXGUIMagicMomentsListener", "QXGUITutorialHubListener",
                                        "QXLostInputFocusHandler", "QXErrorMessageManager"}));
    EXPECT_EQ(manager.describeWaiting().find("QXGUITutorialHubListener"), std::string::npos);
    // No message was sent, so the report comes from building the hint screen, which reads its file
    // at that point. The screen still counts as built.
    EXPECT_EQ(mErrors.reports.size(), 1u) << "the hint file is not among the test's files";
}
