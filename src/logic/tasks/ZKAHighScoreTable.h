#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/tasks/ZKGameTaskScoreData.h"
#include "property/value/IZKPropertyMapSerializable.h"

#include <vector>

class IZKErrorHandler;

// The five best scores of one challenge, highest first, and the medal reached in it (0 none,
// 1 bronze, 2 silver, 3 gold). Medals never go down; thresholds are inclusive and come from the
// task, never from the save.
class ZKAHighScoreTable final : public IZKPropertyMapSerializable
{
public:
    static constexpr unsigned int kTableSize = 5;
    static constexpr int kGoldMedal = 3;
    // Saves older than this hold no high scores.
    static constexpr unsigned int kFirstVersionWithHighScores = 6;

    ZKAHighScoreTable(ZKGameTaskScoreData const& scoreData, IZKErrorHandler& errors);

    // Keeps the score when it beats the lowest kept one, and raises the medal it reaches.
    void addScore(int score);
    // Raises the medal as far as score reaches from the current one.
    void updateMedal(int score);
    // 0 = best; 0 for a position past the end.
    int getScore(unsigned int index) const;
    unsigned int getTableSize() const { return static_cast<unsigned int>(mScores.size()); }
    int getMedal() const { return mMedal; }
    int getLastScore() const { return mLastScore; }
    bool hadNewHighScore() const { return mNewHighScore; }
    bool earnedNewMedal() const { return mNewMedal; }
    int getMedalsEarned() const { return mMedalsEarned; }
    // The medal score reaches on its own.
    int getMedalForScore(int score) const;

    // One table's element of the saved list: "CurrentMedal" and "HighScoreList".
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    using Ints = std::vector<int, ZKAllocator<int, kAllocBucketGeneral>>;

    void loadScores(IZKPropertyMap const& map);

    Ints mScores;
    Ints mThresholds;
    int mMedal = 0;
    int mLastScore = 0;
    bool mNewHighScore = false;
    bool mNewMedal = false;
    int mMedalsEarned = 0;
    IZKErrorHandler& mErrors;
};
