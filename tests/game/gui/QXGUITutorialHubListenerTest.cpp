// The tutorial hub and the detour before the first play: hint screen, tutorial hub, then the
// exhibit; once the tutorial was seen, straight into the exhibit.
#include "game/gui/screens/QXGUITutorialHubListener.h"

#include "core/message/ZKAMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/QXTutorialShown.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Walks the state machine through the detour by sending the hub's activation message again and
// again; what an activation does depends on the state the flow is in. The tests check the state
// reached, the commands sent to the fake layout and the messages that went out. The tutorial's
// shown flag decides between the detour and the direct way. Sent messages are collected for the
// whole test and never cleared, so each expected list also contains the earlier steps.
class QXGUITutorialHubListenerTest : public GameAppBusTest
{
protected:
    // The listener is already built when this body runs, so the layout and the exhibit only have
    // to be in place before the first activation.
    QXGUITutorialHubListenerTest()
    {
        mGUI.layouts["TutorialHub"] = &mLayout;
        mPen.setExhibitInstance(ZKStringToken("SampleExhibit"));
    }
    // The flow comes from the factory as a plain pointer, so it has to be handed back there.
    ~QXGUITutorialHubListenerTest() override { QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow); }

    // Each story started as "story|next story|instance", each stopped music package by name, and
    // every other heard message by type.
    std::vector<std::string> heard() const
    {
        std::vector<std::string> out;
        for (auto const& [type, map] : mSent.sent)
        {
            // The map is read only in the branches for messages that carry one. The next story and
            // the instance fall back to an empty token, so a story without them would read "story
            // X||".
            if (type == ZKAMsg::StartStory)
            {
                out.push_back(std::string("story ") + map->getStringToken(kStoryIDToken).getStr().c_str() + "|" +
                              map->getStringToken(kNextStoryIDToken, ZKStringToken()).getStr().c_str() + "|" +
                              map->getStringToken(kInstanceNameToken, ZKStringToken()).getStr().c_str());
            }
            else if (type == ZKAMsg::DeactivateMusicPackage)
            {
                out.push_back(std::string("stop ") +
                              map->getPropertyConst<ZKIdentifier>(kMusicPackageNameToken).getToken().getStr().c_str());
            }
            else
            {
                // mSent listens to four types and two are handled above, so whatever is not the
                // hint screen here is OpenGUI.
                out.push_back(type == QXMessageTypes::ShowHintScreen ? "hint screen" : "open");
            }
        }
        return out;
    }
    void activate() { mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateTutorialHubScreen)); }

    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    // Stays above mListener, whose initialiser dereferences this pointer.
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    QXViewingPenData mPen;
    QXTutorialShown mShown;
    QXGUITutorialHubListener mListener{mBus, mGUI, *mFlow, mPen, mShown};
    SentMaps mSent{mBus,
                   {ZKAMsg::StartStory, ZKAMsg::DeactivateMusicPackage, QXMessageTypes::ShowHintScreen,
                    ZKUIMessageVals::OpenGUI}};
};
} // namespace

TEST_F(QXGUITutorialHubListenerTest, TheFirstPlayDetoursThroughTheHintScreenAndTheTutorialHub)
{
    mFlow->setCurrentState(QXGUIStateIDs::kCheckTutorialViewedAdult);
    activate();
    EXPECT_EQ(mFlow->getCurrentState()->getID(), QXGUIStateIDs::kHintToTutorialAdult);
    EXPECT_EQ(heard(), (std::vector<std::string>{"hint screen"})) << "the listener stays active";
    // The same message now moves the flow one state further, which works only because the listener
    // kept listening after the hint screen.
    activate();
    EXPECT_EQ(mFlow->getCurrentState()->getID(), QXGUIStateIDs::kTutorialHubAdult);
    activate();
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{"setTutorialMode(true)", "playTutorialMovie(0)"}));
    EXPECT_TRUE(mShown.wasShown());
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::TutorialHubExited));
    EXPECT_EQ(mFlow->getCurrentState()->getID(), QXGUIStateIDs::kExhibitPlayAdult);
    // The whole walk in order. The music stops before each story starts; the first story leads to
    // the tutorial hub, the second to the exhibit set in the viewing pen.
    EXPECT_EQ(heard(), (std::vector<std::string>{
                           "hint screen", "stop TutorialMusic",
                           "story TransitionToEnclosureExhibitView|UITutorialHub|UI_Tutorial_Hub", "open",
                           "stop TutorialMusic", "story TransitionToEnclosureExhibitView|Exhibit|SampleExhibit"}));

    mLayout.commands.clear();
    // The state is set directly, without the detour, and the shown flag is still true from the
    // first visit. So neither the mode command nor the movie command is sent.
    mFlow->setCurrentState(QXGUIStateIDs::kTutorialHubAdult);
    activate();
    EXPECT_TRUE(mLayout.commands.empty()) << "the movie plays by itself only once";
}

TEST_F(QXGUITutorialHubListenerTest, OnceTheTutorialWasSeenPlayGoesStraightIntoTheExhibit)
{
    // Has to come before the activation, which chooses the way by the shown flag.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeDeveloperMode));
    EXPECT_TRUE(mShown.wasShown()) << "developer mode counts as seen";
    mFlow->setCurrentState(QXGUIStateIDs::kCheckTutorialViewedAdult);
    // A single activation is enough here, while the first play needs several to get past the hint
    // screen and the tutorial hub.
    activate();
    EXPECT_EQ(mFlow->getCurrentState()->getID(), QXGUIStateIDs::kExhibitPlayAdult);
    EXPECT_EQ(heard(), (std::vector<std::string>{"stop TutorialMusic",
                                                 "story TransitionToEnclosureExhibitView|Exhibit|SampleExhibit"}))
        << "no layout opens";
    // In the first play this message started the exhibit's story. Here the count stays at the two
    // messages already heard.
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::TutorialHubExited));
    EXPECT_EQ(heard().size(), 2u) << "inactive: the exit is not heard";
}
