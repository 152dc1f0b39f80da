/*
 * Checks the play time counter, the formatter that turns milliseconds into text, and the recorder
 * that counts recent events. All time comes from a PlayClock that moves only when a test changes
 * it, so expected values are exact. For ZKPlayTime the fixture plays the game's part: enter and
 * leave set the current setting's data and send the activation messages, while savedMap builds the
 * property map a saved game would hold.
 */
#include "resource/ZKPlayTime.h"
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKPropertyType.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/ResourceMessageTest.h"
#include "resource/ZKTimeFormatter.h"
#include "resource/ZKTimeRecorder.h"

#include <gtest/gtest.h>

namespace
{
class PlayClock : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    // A start other than zero shows that totals count from the creation of ZKPlayTime: were the
    // raw clock reported, the first test would read 51500 instead of 1500.
    unsigned int now = 50000;
};

class SettingData : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return map; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override
    {
        return nullptr;
    }
    bool isNursery() const override { return false; }
    ZKURefCountedPtr<IZKPropertyMap> map;
};

class ZKPlayTimeTest : public ResourceMessageTest
{
protected:
    // The new map is in place before the message goes out, so a listener that reads the setting on
    // activation finds this family and not the previous one. A null family leaves the key out
    // altogether.
    void enter(char const* family)
    {
        mSetting.map = newMap();
        if (family != nullptr)
        {
            mSetting.map->setProperty(kAnimalFamilyToken, ZKStringToken(family), kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
    }
    void leave() { mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingDeactivated)); }
    // "TimeInMs" and one element per family, named and counted as given.
    ZKURefCountedPtr<IZKPropertyMap>
    savedMap(unsigned int total, std::initializer_list<std::pair<char const*, unsigned int>> families)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kTimeInMsToken, total, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const vector(new (kAllocBucketGeneral) ZKPropertyVector);
        for (auto const& [name, time] : families)
        {
            ZKURefCountedPtr<IZKPropertyMap> const family = newMap();
            family->setProperty(kAnimalFamilyToken, ZKStringToken(name), kAllocBucketGeneral);
            family->setProperty(kTimeInMsToken, time, kAllocBucketGeneral);
            vector->addProperty(
                kPropertyType_propertymap,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, family));
        }
        map->setProperty(kPropertyVectorValueToken, vector, kAllocBucketGeneral);
        return map;
    }
    // Session time of each family after entering it with the clock stopped.
    unsigned int familyTime(char const* family)
    {
        // With the clock stopped the visit itself adds nothing, so the result is what was already
        // counted for the family.
        enter(family);
        unsigned int const time = mPlayTime.getSessionPlayTime();
        leave();
        return time;
    }

    PlayClock mClock;
    SettingData mSetting;
    // Declared last because it is given the clock and the setting data, which must exist before it
    // and outlive it.
    ZKPlayTime mPlayTime{mBus, mClock, mSetting};
};

TEST_F(ZKPlayTimeTest, TotalGrowsWithTheClockAndASaveDoesNotChangeIt)
{
    // Total time runs without any setting being entered.
    mClock.now += 1500;
    EXPECT_EQ(mPlayTime.getTotalPlayTime(), 1500u);
    ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
    mPlayTime.saveToPropertyMap(*saved);
    EXPECT_EQ(mPlayTime.getTotalPlayTime(), 1500u);
    EXPECT_EQ(saved->getUnsignedInt(kTimeInMsToken, 0), 1500u);
    mClock.now += 500;
    EXPECT_EQ(mPlayTime.getTotalPlayTime(), 2000u);
}

TEST_F(ZKPlayTimeTest, VisitsOfAFamilyAddUpAndSettingsWithoutOneCountOnlyTheirVisit)
{
    enter("Panda");
    mClock.now += 1000;
    leave();
    enter(nullptr);
    mClock.now += 300;
    EXPECT_EQ(mPlayTime.getSessionPlayTime(), 300u) << "no family: this visit only";
    leave();
    // The second visit resumes the family's count: 1000 from the first plus 250 now is 1250. The
    // 300 ms spent in between without a family are not mixed in.
    enter("Panda");
    mClock.now += 250;
    EXPECT_EQ(mPlayTime.getSessionPlayTime(), 1250u);
    leave();

    ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
    mPlayTime.saveToPropertyMap(*saved);
    ZKURefCountedPtr<IZKPropertyVector> const families = saved->getPropertyVector(kPropertyVectorValueToken);
    ASSERT_TRUE(families);
    // Two visits to one family give a single element, and the visit without a family gives none.
    ASSERT_EQ(families->size(), 1u);
    ZKURefCountedPtr<IZKPropertyMap> const panda(*families->at(0));
    EXPECT_TRUE(panda->getStringToken(kAnimalFamilyToken) == ZKStringToken("Panda"));
    EXPECT_EQ(panda->getUnsignedInt(kTimeInMsToken, 0), 1250u);
}

// The clock stands still throughout, so every total comes from the loaded map alone. Version 7
// data is ignored even though the keys are present.
TEST_F(ZKPlayTimeTest, LoadingTakesTotalAndFamiliesFromVersion8On)
{
    mPlayTime.loadFromPropertyMap(*savedMap(9000, {{"Lion", 40}}), 7);
    EXPECT_EQ(mPlayTime.getTotalPlayTime(), 0u) << "older files hold no play time";
    EXPECT_EQ(familyTime("Lion"), 0u);

    // A map without the family list is valid: the total is taken and each family starts from zero.
    ZKURefCountedPtr<IZKPropertyMap> const totalOnly = newMap();
    totalOnly->setProperty(kTimeInMsToken, 7000u, kAllocBucketGeneral);
    mPlayTime.loadFromPropertyMap(*totalOnly, 8);
    EXPECT_EQ(mPlayTime.getTotalPlayTime(), 7000u);
    EXPECT_EQ(familyTime("Lion"), 0u);

    // Loading replaces earlier values, so the total becomes 9000 and not 16000. For the repeated
    // "Lion" the 60 overwrites the 40; they are not added to 100.
    mPlayTime.loadFromPropertyMap(*savedMap(9000, {{"Lion", 40}, {"Zebra", 5}, {"Lion", 60}}), 8);
    EXPECT_EQ(mPlayTime.getTotalPlayTime(), 9000u);
    EXPECT_EQ(familyTime("Lion"), 60u) << "a family named twice keeps the later count";
    EXPECT_EQ(familyTime("Zebra"), 5u);
}

TEST(ZKTimeFormatterTest, HoursMinutesAndSeconds)
{
    struct Case
    {
        unsigned int milliseconds;
        char const* text;
    };
    // 3909000 ms is 3600 + 300 + 9 seconds, with minutes and seconds padded to two digits. Hours
    // run on past 24 without turning into days, and a part of a second is dropped, not rounded up.
    Case const cases[] = {{3909000, "1:05:09"}, {90000000, "25:00:00"}, {999, "0:00:00"}};
    ZKTimeFormatter const formatter;
    for (Case const& c : cases)
    {
        ZKString text;
        formatter.formatTime(c.milliseconds, text);
        EXPECT_STREQ(text.c_str(), c.text) << c.milliseconds;
    }
}

TEST(ZKTimeRecorderTest, CountsRecentEventsAndForgetsThoseOlderThanTheWindow)
{
    PlayClock clock;
    ZKUTimekeeper timekeeper(clock, clock.now);
    // The recorder is given the timekeeper and not the clock, so each step has to move the clock
    // and then update the timekeeper.
    auto const advance = [&](unsigned int ms)
    {
        clock.now += ms;
        timekeeper.update();
    };
    ZKTimeRecorder recorder(timekeeper, 250);
    recorder.recordEvent();
    advance(100);
    recorder.recordEvent();
    recorder.recordEvent();
    EXPECT_EQ(recorder.findNumberOfEventsDuringInterval(0), 2u) << "only events of this moment";
    // The interval includes its far end: the first event is exactly 100 ms old and still counts.
    EXPECT_EQ(recorder.findNumberOfEventsDuringInterval(100), 3u);
    advance(100);
    advance(50);
    EXPECT_EQ(recorder.findNumberOfEventsDuringInterval(1000), 3u) << "forgetting waits for the next record";
    // Now 250 ms after the start, recording adds one event and drops the first, whose age equals
    // the window, so the count stays at 3. The two events 150 ms old remain.
    recorder.recordEvent();
    EXPECT_EQ(recorder.findNumberOfEventsDuringInterval(1000), 3u) << "the event 250 ms old is gone";
}
} // namespace
