/*
 * Takes one auto saver through a fixed run of times and calls, with a clock set by hand and a save
 * manager that records the type of each save. Every step builds on the state left by the earlier
 * ones, so moving a call changes the expected list.
 */
#include "game/app/QXAutoSaver.h"
#include "core/math/IZKUTimekeeper.h"
#include "property/value/IZKPropertyMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Clock : IZKUTimekeeper
{
    float getTimeSinceStartup() const override { return seconds; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}
    float seconds = 0.0f;
};

struct Saves : IQXSaveGameManager
{
    // True for kSaveAll alone, so the answer the saver gives back reveals which type it asked
    // about.
    bool wouldNextSaveBeOneMegabyte(eSaveType type) const override { return type == kSaveAll; }
    void saveAndPrepareForNextSetting(eSaveType type, ZKURefCountedConstPtr<IZKPropertyMap>) override
    {
        types.push_back(type);
    }
    std::vector<eSaveType> types;
};

TEST(QXAutoSaverTest, TimedSavesWriteEverythingAMinuteApartAndWhenAskedOnce)
{
    Clock clock;
    Saves saves;
    QXAutoSaver saver(saves, clock);
    EXPECT_EQ(saver.determineSaveType(true), IQXSaveGameManager::kSaveChanged) << "no time has passed yet";
    // Any time past zero is enough for the first full save; it does not wait for a minute to pass.
    clock.seconds = 0.5f;
    EXPECT_TRUE(saver.wouldNextSaveBeOneMegabyte(true));
    saver.saveAndPrepareForNextSetting(true, nullptr); // the first timed save: everything
    clock.seconds = 30.0f;
    saver.saveAndPrepareForNextSetting(true, nullptr); // within the minute
    saver.nextSaveNonOptional();
    saver.saveAndPrepareForNextSetting(false, nullptr); // asked for: everything, once
    saver.saveAndPrepareForNextSetting(false, nullptr); // not timed
    // 91 - 30 = 61 seconds since the full save that was asked for, so the minute is over even when
    // counted from there and not from the first one at 0.5.
    clock.seconds = 91.0f;
    saver.saveAndPrepareForNextSetting(true, nullptr); // a minute after the last save
    using S = IQXSaveGameManager;
    EXPECT_EQ(saves.types, (std::vector<S::eSaveType>{S::kSaveAll, S::kSaveChanged, S::kSaveAll,
                                                      S::kSaveChanged, S::kSaveAll}));
}
} // namespace
