/*
 * Checks the table of medals and five best scores kept for each task. A table is created when
 * first asked for and takes its medal thresholds from the task source. Adding a score updates the
 * last score, the medal and the sorted rows. Saving writes scores and medals; loading drops the
 * present tables first and reads new ones only from version 6 on, bringing damaged values into
 * range and reporting some of them.
 */
#include "logic/tasks/ZKATaskHighScores.h"
#include "core/message/MessageTestSupport.h"
#include "logic/tasks/TaskTestSupport.h"
#include "logic/tasks/ZKAHighScoreTable.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"

#include <climits>
#include <string>

namespace
{
// Unused rows read as 0, so a fresh table gives five zeros.
std::vector<int> scoresOf(ZKAHighScoreTable const& table)
{
    std::vector<int> scores;
    for (unsigned int i = 0; i < table.getTableSize(); ++i)
    {
        scores.push_back(table.getScore(i));
    }
    return scores;
}
} // namespace

class ZKATaskHighScoresTest : public MessageTest
{
protected:
    // Three thresholds make three medals: 100 reaches medal 1, 200 medal 2 and 300 medal 3.
    ZKATaskHighScoresTest() { mTasks.add("Race", {"Challenge"}, {100, 200, 300}); }

    // Looks the table up on each call, because loading drops the tables and a reference kept from
    // before must not be used. The lookup creates a missing table.
    ZKAHighScoreTable& race() { return *mScores.getScoreTable(id("Race")); }

    template <class T> static ZKPropertyValue* value(T const& payload)
    {
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, payload);
    }
    static ZKURefCountedPtr<IZKPropertyVector> ints(std::vector<int> const& values)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (int v : values)
        {
            list->addProperty(kPropertyType_int, value(v));
        }
        return list;
    }
    // A save whose list holds one element, for the task, with "CurrentMedal" and "HighScoreList".
    template <class Id, class Medal>
    ZKURefCountedPtr<IZKPropertyMap> saveOf(Id const& task, Medal const& medal,
                                            ZKURefCountedPtr<IZKPropertyVector> const& scores)
    {
        // Task id and medal are stored in whatever type the caller passes, so a test can put a
        // string token where an identifier or a number belongs.
        ZKURefCountedPtr<IZKPropertyMap> const element = newMap();
        element->setProperty(kTaskIDToken, task, kAllocBucketGeneral);
        element->setProperty(kCurrentMedalToken, medal, kAllocBucketGeneral);
        element->setProperty(kHighScoreListToken, scores, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        list->addProperty(kPropertyType_propertymap, value(element));
        ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
        save->setProperty(kHighScoreTableListToken, list, kAllocBucketGeneral);
        return save;
    }

    FakeTaskSource mTasks;
    ZKATaskHighScores mScores{mTasks, mErrors};
};

TEST_F(ZKATaskHighScoresTest, MedalsRiseByTheThresholdsAScoreReachesAndNeverFall)
{
    struct Step
    {
        int score;
        int medal;
        bool newMedal;
        int earned;
    };
    // 250 passes two thresholds at once and earns 2 medals. 150 alone would be worth medal 1, but
    // the medal stays at 2 and nothing is earned. 300 adds the one still open, after which even
    // INT_MAX earns none.
    for (Step const step : {Step{250, 2, true, 2}, Step{150, 2, false, 0}, Step{300, 3, true, 1},
                            Step{INT_MAX, 3, false, 0}, Step{0, 3, false, 0}})
    {
        race().addScore(step.score);
        EXPECT_EQ(race().getMedal(), step.medal) << step.score;
        EXPECT_EQ(race().earnedNewMedal(), step.newMedal) << step.score;
        EXPECT_EQ(race().getMedalsEarned(), step.earned) << step.score;
        EXPECT_EQ(race().getLastScore(), step.score);
    }
    // This rates a score by the thresholds alone, whatever medal the table holds by now. Reaching
    // a threshold exactly is enough: 99 gives 0 and 100 gives 1.
    for (auto const& [score, medal] : {std::pair{99, 0}, {100, 1}, {299, 2}, {300, 3}, {INT_MAX, 3}})
    {
        EXPECT_EQ(race().getMedalForScore(score), medal) << score;
    }
}

TEST_F(ZKATaskHighScoresTest, OnlyScoresAboveTheLowestAreKeptHighestFirst)
{
    // 0 is not above the 0 of an unused row, so it is not kept.
    race().addScore(0);
    EXPECT_FALSE(race().hadNewHighScore());
    EXPECT_EQ(scoresOf(race()), (std::vector<int>{0, 0, 0, 0, 0}));
    race().addScore(5);
    EXPECT_TRUE(race().hadNewHighScore());
    // Each of these beats the current lowest row. The last, 10, goes in ahead of 5 and pushes it
    // out.
    for (int score : {50, 40, 30, 20, 10})
    {
        race().addScore(score);
    }
    race().addScore(10);
    EXPECT_FALSE(race().hadNewHighScore());
    EXPECT_EQ(scoresOf(race()), (std::vector<int>{50, 40, 30, 20, 10}));
    // 35 goes in between 40 and 30, and the lowest row, 10, drops out.
    race().addScore(35);
    EXPECT_EQ(scoresOf(race()), (std::vector<int>{50, 40, 35, 30, 20}));
    race().addScore(50);
    EXPECT_FALSE(race().hadNewHighScore()) << "equal to the best is no new high score";
    // An index past the five rows reads as 0.
    EXPECT_EQ(race().getScore(7), 0);
}

TEST_F(ZKATaskHighScoresTest, AnUnknownTaskGetsZeroThresholds)
{
    ZKAHighScoreTable& table = *mScores.getScoreTable(id("Nowhere"));
    // With all thresholds at 0 even a score of 0 reaches them, which gives medal 3 at once.
    table.addScore(0);
    EXPECT_EQ(table.getMedal(), 3);
    EXPECT_EQ(mScores.getScoreTable(id("Nowhere")), &table);
}

TEST_F(ZKATaskHighScoresTest, SavedTablesComeBackFromVersionSixWithTheTasksThresholds)
{
    race().addScore(250);
    race().addScore(120);
    // Other is not in the task source, but its table is saved and restored like that of a known
    // task.
    mScores.getScoreTable(id("Other"))->addScore(7);
    ZKURefCountedPtr<IZKPropertyMap> const save = newMap();
    mScores.saveToPropertyMap(*save);

    // An older version still drops the present tables, so the size falls to 0 although the map
    // holds two.
    for (unsigned int version : {5u, 0u})
    {
        mScores.loadFromPropertyMap(*save, version);
        EXPECT_EQ(mScores.size(), 0u) << version;
    }
    mScores.loadFromPropertyMap(*save, 6);
    // The count has to come before race(), which would create a missing table and hide a failed
    // load.
    EXPECT_EQ(mScores.size(), 2u);
    EXPECT_EQ(race().getMedal(), 2);
    EXPECT_EQ(scoresOf(race()), (std::vector<int>{250, 120, 0, 0, 0}));
    EXPECT_EQ(race().getMedalForScore(300), 3) << "thresholds come from the task";
    EXPECT_EQ(mScores.getScoreTable(id("Other"))->getScore(0), 7);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKATaskHighScoresTest, DamagedSavesAreReadSafelyAndReported)
{
    struct Case
    {
        int savedMedal;
        std::vector<int> saved;
        int medal;
        std::vector<int> scores;
        unsigned long reports;
    };
    // Medal 7 is lowered to 3 and seven scores are cut to five, which makes two reports. Medal -1
    // is raised to 0 with one report, while the unsorted scores are put in order without any. In
    // the last case medal 2 stands without a score, so the medal is taken from the save and not
    // worked out again.
    for (Case const& c :
         {Case{7, {9, 8, 7, 6, 5, 4, 3}, 3, {9, 8, 7, 6, 5}, 2},
          Case{-1, {30, 10, 20}, 0, {30, 20, 10, 0, 0}, 1}, Case{2, {}, 2, {0, 0, 0, 0, 0}, 0}})
    {
        mErrors.reports.clear();
        mScores.loadFromPropertyMap(*saveOf(id("Race"), c.savedMedal, ints(c.saved)), 6);
        EXPECT_EQ(race().getMedal(), c.medal) << c.savedMedal;
        EXPECT_EQ(scoresOf(race()), c.scores) << c.savedMedal;
        EXPECT_EQ(mErrors.reports.size(), c.reports) << c.savedMedal;
        // A loaded table has to go on working: this score reaches 300 and brings medal 3 from any
        // of the loaded medals.
        race().addScore(INT_MAX);
        EXPECT_EQ(race().getMedal(), 3);
    }
}

TEST_F(ZKATaskHighScoresTest, ElementsOfTheWrongTypeAreSkipped)
{
    ZKURefCountedPtr<IZKPropertyVector> const scores = ints({40});
    // The bad element goes in front, so 40 is found only if reading continues past it.
    scores->insertProperty(0, kPropertyType_stringtoken, value(ZKStringToken("x")));
    ZKURefCountedPtr<IZKPropertyMap> const save =
        saveOf(ZKStringToken("Race"), ZKStringToken("gold"), scores);
    save->getPropertyVector(kHighScoreTableListToken)->insertProperty(0, kPropertyType_int, value(4));

    mScores.loadFromPropertyMap(*save, 6);
    ASSERT_EQ(mScores.size(), 1u) << "a task id of the wrong type reads as the invalid id";
    ZKAHighScoreTable& table = *mScores.getScoreTable(ZKIdentifier::sInvalidIdentifier);
    // The token in place of the medal reads as 0 without a report, and loading does not rate the
    // kept score of 40 to award one.
    EXPECT_EQ(table.getMedal(), 0);
    EXPECT_EQ(scoresOf(table), (std::vector<int>{40, 0, 0, 0, 0}));
    EXPECT_EQ(mErrors.reports.size(), 2u) << "the table that is no map and the score that is no integer";
}
