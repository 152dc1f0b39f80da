/*
 * Keeps a short list of scores in descending order and a medal that rises as scores pass the
 * thresholds. addScore() updates the list and then the medal, and records what that one score
 * achieved for the getters to report. Loading restores the list and the medal but leaves those
 * per-score results alone. Both addScore() and loadScores() sort again, since the first entry is
 * taken as the best and the last as the lowest.
 */
#include "logic/tasks/ZKAHighScoreTable.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyVector.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

// The table starts full of zeros, so a score of 0 or less does not enter a new one. A threshold's
// index is the medal held before reaching it: 0 for bronze, 2 for gold.
ZKAHighScoreTable::ZKAHighScoreTable(ZKGameTaskScoreData const& scoreData, IZKErrorHandler& errors)
    : mScores(kTableSize, 0), mThresholds{scoreData.bronze, scoreData.silver, scoreData.gold, INT_MAX},
      mErrors(errors)
{
}

void ZKAHighScoreTable::addScore(int score)
{
    mLastScore = score;
    mNewMedal = false;
    // Compared before the table changes, or the score would be measured against itself. Equalling
    // the best is no new high score.
    mNewHighScore = score > mScores.front();
    if (score > mScores.back())
    {
        // With 90, 70, 50, 30, 10 kept, a score of 60 replaces the 10 and sorting gives 90, 70,
        // 60, 50, 30.
        mScores.back() = score;
        std::sort(mScores.begin(), mScores.end(), std::greater<int>());
    }
    updateMedal(score);
}

void ZKAHighScoreTable::updateMedal(int score)
{
    int const before = mMedal;
    // One score can earn several medals: with thresholds 100, 200 and 300, a 250 lifts medal 0 to
    // 2 and counts 2 earned. The same score again earns 0.
    while (mMedal < kGoldMedal && score >= mThresholds[static_cast<unsigned int>(mMedal)])
    {
        mNewMedal = true;
        ++mMedal;
    }
    mMedalsEarned = mMedal - before;
}

int ZKAHighScoreTable::getScore(unsigned int index) const
{
    return index < mScores.size() ? mScores[index] : 0;
}

// Climbs from no medal and changes nothing, so the result can be lower than the medal held.
int ZKAHighScoreTable::getMedalForScore(int score) const
{
    int medal = 0;
    while (medal < kGoldMedal && score >= mThresholds[static_cast<unsigned int>(medal)])
    {
        ++medal;
    }
    return medal;
}

void ZKAHighScoreTable::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    if (version < kFirstVersionWithHighScores)
    {
        return;
    }
    // The save is outside input: a medal past gold or below none would index past the thresholds.
    int const medal = map.getInt(kCurrentMedalToken, 0);
    // A saved 7 is read as 3 and a saved -1 as 0.
    mMedal = std::clamp(medal, 0, kGoldMedal);
    if (medal != mMedal)
    {
        mErrors.report(("A saved high-score table's \"CurrentMedal\" " + std::to_string(medal) +
                        " is out of range; it is read as " + std::to_string(mMedal) + ".")
                           .c_str());
    }
    loadScores(map);
}

void ZKAHighScoreTable::loadScores(IZKPropertyMap const& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const scores = map.getPropertyVector(kHighScoreListToken, nullptr);
    if (!scores)
    {
        return;
    }
    if (scores->size() > kTableSize)
    {
        mErrors.report(("A saved \"HighScoreList\" holds " + std::to_string(scores->size()) +
                        " scores; only the first 5 are read.")
                           .c_str());
    }
    unsigned long const count = std::min<unsigned long>(scores->size(), kTableSize);
    for (unsigned long i = 0; i < count; ++i)
    {
        ZKPropertyValue const* const element = scores->at(i);
        int const* const score = element != nullptr ? element->tryGet<int>() : nullptr;
        if (score == nullptr)
        {
            mErrors.report("A saved \"HighScoreList\" holds a value that is no integer; it is skipped.");
            // The slot keeps the value it had, 0 in a new table, and later scores keep their
            // positions until the sort.
            continue;
        }
        mScores[i] = *score;
    }
    // Adding relies on the lowest kept score being last, whatever order the save held.
    std::sort(mScores.begin(), mScores.end(), std::greater<int>());
}

void ZKAHighScoreTable::saveToPropertyMap(IZKPropertyMap& map)
{
    // Written before the list is created, so the medal is saved even when the list cannot be.
    map.setProperty(kCurrentMedalToken, mMedal, kAllocBucketLoading);
    ZKURefCountedPtr<IZKPropertyVector> const scores(new (kAllocBucketGeneral) ZKPropertyVector(kTableSize));
    if (!scores)
    {
        return;
    }
    for (int const score : mScores)
    {
        // A score whose value cannot be created is left out; loading accepts the shorter list.
        if (ZKPropertyValue* const value =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, score))
        {
            scores->addProperty(kPropertyType_int, value);
        }
    }
    map.setProperty(kHighScoreListToken, scores, kAllocBucketLoading);
}
