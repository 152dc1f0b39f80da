/*
 * Checks the pop-ups that announce progress on a task. A test sets the hearts in the Global
 * tracker and calls update() on the change source, which delivers the change to the active
 * notifier. That compares the task's progress with its next threshold and sends a text pop-up
 * message, which the recorder keeps. Without an activation, changes lead to no pop-up.
 */
#include "logic/tasks/ZKATaskProgressNotifier.h"

#include "core/message/ZKAMsg.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/ZKABasicGameTask.h"
#include "logic/tasks/ZKATaskProgressNotifierActivation.h"
#include "logic/tasks/ZKATaskProgressNotifierFactory.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

namespace
{
class ZKATaskProgressNotifierTest : public TaskSystemTest
{
protected:
    ZKATaskProgressNotifierTest() { mGlobal.setVariable(k("Hearts"), 0); }

    // This title becomes the first line of the pop-up text and appears there as {id:TitleA}.
    ZKGameTaskUIData titled()
    {
        ZKGameTaskUIData data;
        data.titleLocID = ZKStringToken("TitleA");
        return data;
    }
    // Sets the hearts (of 100) and delivers the change.
    void earn(int hearts)
    {
        mGlobal.setVariable(k("Hearts"), hearts);
        mChanges.update();
    }
    // The percentages the pop-ups showed, read back from their texts.
    std::vector<std::u16string> shown() const
    {
        std::vector<std::u16string> texts;
        for (auto const& [type, map] : mPopUps.sent)
        {
            texts.push_back(map->getUnicodeString(kUnicodeStringValueToken).c_str());
        }
        return texts;
    }

    IZKGameStateTracker& mGlobal = install(kDataSourceTypeGlobal);
    // With a target of 100, the number of hearts is also the percentage shown.
    ZKABasicGameTask mTask{
        tag("T"),         titled(), ZKGameTaskScoreData(), {}, {}, k("Hearts"), 100, kDataSourceTypeGlobal,
        kPropertyType_int};
    ZKATaskProgressNotifierFactory mFactory{mBus, mTrackers};
    SentMaps mPopUps{mBus, {ZKAMsg::ShowTextPopUp}};
};

TEST_F(ZKATaskProgressNotifierTest, AnnouncesEachStepOfTheSeriesOnceAndNeverCompletion)
{
    struct Case
    {
        unsigned int threshold;
        unsigned int increment;
        int atActivation;
        std::vector<int> progress;
        std::vector<std::u16string> shown;
    };
    // Steps of 25 lie at 25, 50 and 75, and the text shows the progress reached, not the step: 30
    // announces the first as 30%. Reaching 100 stays silent. In the third case 99 jumps over nine
    // steps and still makes one pop-up.
    std::vector<Case> const cases = {
        {25, 25, 0, {10, 30, 55, 80, 100}, {u"{id:TitleA}\n30%", u"{id:TitleA}\n55%", u"{id:TitleA}\n80%"}},
        // What was reached before the activation is passed silently.
        {25, 25, 60, {70, 74, 75, 90}, {u"{id:TitleA}\n75%"}},
        {10, 10, 0, {99, 100}, {u"{id:TitleA}\n99%"}},
        // Without a step the threshold is announced once.
        {25, 0, 0, {30, 60, 90}, {u"{id:TitleA}\n30%"}},
    };
    for (Case const& c : cases)
    {
        mPopUps.sent.clear();
        // Comes before the activation, so the starting value is delivered while nothing listens.
        earn(c.atActivation);
        // Ends with its loop pass, so the next case sets its starting hearts with no activation
        // alive.
        ZKATaskProgressNotifierActivation activation(mFactory, mTask, c.threshold, c.increment, mChanges,
                                                     kDataSourceTypeGlobal, k("Hearts"));
        activation.activate();
        mChanges.update();
        for (int hearts : c.progress)
        {
            earn(hearts);
        }
        EXPECT_EQ(shown(), c.shown) << c.threshold << "/" << c.increment << " from " << c.atActivation;
    }
}

TEST_F(ZKATaskProgressNotifierTest, PopUpIsAnAwardDialogAndStopsWithTheActivation)
{
    ZKATaskProgressNotifierActivation activation(mFactory, mTask, 25, 25, mChanges, kDataSourceTypeGlobal,
                                                 k("Hearts"));
    // Deactivating before any activation, like the repeated call further down, has no effect.
    activation.deactivate();
    activation.activate();
    earn(33);
    ASSERT_EQ(mPopUps.sent.size(), 1u);
    EXPECT_EQ(mPopUps.sent[0].second->getStringToken(kDialogTypeToken), ZKStringToken("Award"));
    activation.deactivate();
    activation.deactivate();
    // 66 would pass the step at 50, so the unchanged count shows that the notifier no longer
    // listens.
    earn(66);
    EXPECT_EQ(mPopUps.sent.size(), 1u);
}
} // namespace
