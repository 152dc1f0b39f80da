#include "core/platform/SALWii.h"
#include "core/file/FakeOpticalDisc.h"
#include "core/platform/IALScreenCoordsClamper.h"
#include "core/platform/SALPerfMon.h"
#include "core/platform/SALReportWriter.h"
#include "core/platform/WAL.h"
#include "core/platform/WALWindow.h"
#include "core/string/ZKUnicodeString.h"

#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

namespace
{
// Lengths are in units of the target encoding: the panda takes four bytes in UTF-8 but a surrogate
// pair in UTF-16, so 2 + 1 = 3. Since even empty text needs 1, a result of 0 can stand for null or
// malformed input.
TEST(SALWiiTest, ConversionLengthsCountTheTerminator)
{
    SALWii sal;
    EXPECT_EQ(sal.computeCharToUnicodeOutputLength(""), 1u);
    EXPECT_EQ(sal.computeCharToUnicodeOutputLength("zoo"), 4u);
    EXPECT_EQ(sal.computeCharToUnicodeOutputLength("\xF0\x9F\x90\xBC"), 3u);
    EXPECT_EQ(sal.computeCharToUnicodeOutputLength("bad\xC3"), 0u);
    EXPECT_EQ(sal.computeCharToUnicodeOutputLength(nullptr), 0u);
    EXPECT_EQ(sal.computeUnicodeToCharOutputLength(u""), 1u);
    EXPECT_EQ(sal.computeUnicodeToCharOutputLength(u"\u00E9"), 3u);
    char16_t const lone[] = {0xD800, 0};
    EXPECT_EQ(sal.computeUnicodeToCharOutputLength(lone), 0u);
}

struct CharToUnicodeCase
{
    char const* text;
    // In char16_t units, including the terminator, so "panda" needs 6. The flag at the end of the
    // struct is the expected return value: true when the whole text was converted.
    unsigned long capacity;
    std::u16string expected;
    bool whole;
};

// Text that does not fit is cut and still terminated. With capacity 2 there is room for one unit
// beside the terminator, too little for the pair, so the result is empty. Malformed input stops
// the conversion at the bad byte and returns false even with room to spare.
TEST(SALWiiTest, CharToUnicodeAlwaysTerminatesInsideTheBuffer)
{
    SALWii sal;
    CharToUnicodeCase const cases[] = {
        {"panda", 6, u"panda", true},
        {"panda", 5, u"pand", false},
        {"panda", 1, u"", false},
        {"\xF0\x9F\x90\xBC!", 2, u"", false}, // a surrogate pair is never split
        {"\xF0\x9F\x90\xBC!", 3, u"\U0001F43C", false},
        {"\xF0\x9F\x90\xBC!", 4, u"\U0001F43C!", true},
        {"ok\xC3", 8, u"ok", false},
    };
    for (CharToUnicodeCase const& c : cases)
    {
        char16_t buffer[10];
        // The marker shows stray writes. The buffer is longer than the largest capacity used, 8,
        // so the element just past the capacity can be read below.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(sal.charToUnicode(c.text, c.capacity, buffer), c.whole) << c.text << " " << c.capacity;
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.text << " " << c.capacity;
        EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the buffer";
    }
    char16_t guard[2] = {u'#', u'#'};
    EXPECT_FALSE(sal.charToUnicode("x", 0, guard + 1));
    EXPECT_EQ(guard[0], u'#') << "capacity 0 writes nothing";
    EXPECT_EQ(guard[1], u'#');
}

// Same rules in the other direction, with the capacity in bytes and a result of 0 for whole or -1
// for cut.
TEST(SALWiiTest, UnicodeToCharAlwaysTerminatesInsideTheBuffer)
{
    SALWii sal;
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(sal.unicodeToChar(u"tiger", 6, buffer), 0);
    EXPECT_STREQ(buffer, "tiger");
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(sal.unicodeToChar(u"tiger", 5, buffer), -1);
    EXPECT_STREQ(buffer, "tige");
    EXPECT_EQ(buffer[5], '#');
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // Capacity 4 leaves three bytes for text. The first character takes two, and the second does
    // not fit in the one that remains.
    EXPECT_EQ(sal.unicodeToChar(u"\u00E9\u00E9", 4, buffer), -1);
    EXPECT_STREQ(buffer, "\xC3\xA9") << "a character is never split";
    char guard[2] = {'#', '#'};
    EXPECT_EQ(sal.unicodeToChar(u"x", 0, guard + 1), -1);
    EXPECT_EQ(guard[0], '#');
    EXPECT_EQ(guard[1], '#');
}

TEST(SALWiiTest, TimeIsInMillisecondsAndTheCalendarIsToday)
{
    SALWii sal;
    unsigned int const first = sal.getCurrentTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Unsigned subtraction gives the right difference even if the millisecond counter wraps
    // between the two readings.
    unsigned int const elapsed = sal.getCurrentTime() - first;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 1000u);

    unsigned short month, day, year, hour, minute, second, weekday;
    sal.getDateAndTime(month, day, year, hour, minute, second, weekday);
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(year, local.tm_year + 1900);
    // Months count from 0, as in tm_mon, whereas the year is the full number.
    EXPECT_EQ(month, local.tm_mon);
    EXPECT_EQ(day, local.tm_mday);
    EXPECT_EQ(weekday, local.tm_wday);
    // Preset to 1 so that the zeros below must have been written by the call.
    unsigned short date = 1, clock = 1;
    sal.getDateAndTimeForZLib(date, clock);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(clock, 0);
}

TEST(SALWiiTest, FixedConsoleAnswers)
{
    SALWii sal;
    EXPECT_EQ(sal.getNumInputDevices(), 4);
    EXPECT_EQ(WAL::getScreenWidthInPixels(), 640);
    EXPECT_EQ(WAL::getScreenHeightInPixels(), 480);
    EXPECT_EQ(sal.getUserName(), nullptr);
    EXPECT_EQ(sal.messageBox(u"t", u"x", SAL::kMsgBoxOk, SAL::kMsgBoxIconNone), 1);
    int width = 0, height = 0;
    // The width follows the console's aspect ratio setting, 832 or 608, while the height stays
    // 456.
    SCStandInSetAspectRatio(SC_ASPECT_RATIO_16x9);
    sal.getDefaultVideoResolution(width, height);
    EXPECT_EQ(width, 832);
    EXPECT_EQ(height, 456);
    SCStandInSetAspectRatio(SC_ASPECT_RATIO_4x3);
    sal.getDefaultVideoResolution(width, height);
    EXPECT_EQ(width, 608);
    EXPECT_EQ(height, 456);
}

// Its answers are the opposite of what SALWii says without a disc, so a changed answer proves that
// the call was forwarded. lastWaiting starts as true to make the false passed by update visible.
class CountingDisc : public FakeOpticalDisc
{
public:
    bool handlePossibleReadError(bool waiting) override
    {
        ++checks;
        lastWaiting = waiting;
        return true;
    }
    bool serviceError() override { return true; }
    bool acquireErrorRendererMutex() override { return false; }
    int checks = 0;
    bool lastWaiting = true;
};

TEST(SALWiiTest, DiscErrorsAreForwardedToTheDiscWhenOneIsSet)
{
    SALWii sal;
    EXPECT_TRUE(sal.acquireErrorRendererMutex());
    EXPECT_TRUE(sal.releaseErrorRendererMutex());
    EXPECT_FALSE(sal.displayPendingError());
    EXPECT_FALSE(sal.evalFileAccessError(true));

    CountingDisc disc;
    sal.setOpticalDisc(&disc);
    EXPECT_FALSE(sal.acquireErrorRendererMutex());
    EXPECT_TRUE(sal.displayPendingError());
    EXPECT_TRUE(sal.evalFileAccessError(true));
}

int gExitCode = -1;

// The shut-down flag is class-wide and never cleared, so this runs in a fresh process.
void checkUpdateThenShutDown()
{
    // gtest expectations made in the child process would not reach the parent, so failures are
    // counted here and handed over as the exit status, with the details on stderr.
    int failures = 0;
    auto check = [&](bool ok, char const* what)
    {
        if (!ok)
        {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    // This handler returns, so the checks after the final update still get to run.
    OSStandInSetExitHandler([](int code) { gExitCode = code; });
    SALWii sal;
    CountingDisc disc;
    sal.setOpticalDisc(&disc);
    check(sal.update(), "update goes on");
    check(disc.checks == 1 && !disc.lastWaiting, "each update checks the disc without waiting");
    check(gExitCode == -1 && !VIStandInIsBlack(), "nothing ends before shut-down");
    sal.shutDown();
    sal.update();
    check(VIStandInIsBlack(), "the screen is blanked");
    check(gExitCode == kOSExitReturnToMenu, "the program returns to the menu");
    std::exit(failures == 0 ? 0 : 1);
}

TEST(SALWiiDeathTest, UpdateAfterShutDownBlanksTheScreenAndReturnsToTheMenu)
{
    // In this style gtest starts the test program anew for the child instead of just forking, so
    // the flag is clear there whatever ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkUpdateThenShutDown(), ::testing::ExitedWithCode(0), "");
}

TEST(SALWiiTest, ReportWriterPassesLinesToDebugOutput)
{
    class CapturingSAL : public SALWii
    {
    public:
        void outputDebugString(char const* text) const override { captured += text; }
        mutable std::string captured;
    } sal;
    SALReportWriter writer(sal);
    writer.addReportLine("heap line\n");
    writer.addSeparationLine();
    // The writer adds no line end to a report line, so callers supply their own; the separation
    // line brings its own.
    EXPECT_EQ(sal.captured, "heap line\n" + std::string(67, '=') + "\n");
}

TEST(SALWiiTest, ScreenCoordsModifierClampsToTheWindow)
{
    class FixedWindow : public WALWindow
    {
    public:
        bool init(int, int, bool, ZKUnicodeString const&) override { return true; }
        void getRect(int* x, int* y, int* w, int* h) const override
        {
            *x = 10;
            *y = 0;
            *w = 640;
            *h = 480;
        }
        void restoreCursor() override {}
        void positionCursor(int, int) override {}
        void centerWindow(int, int) override {}
        void move(int, int) override {}
        void captureMouse(bool) override {}
        void setFullscreen(bool, int, int) override {}
    } window;
    SALWii sal;
    // The caller owns the modifier. It keeps the pointer 20 pixels inside the window: x = 5 rises
    // to 10 + 20 = 30, and y = 479 drops to 480 - 20 = 460.
    std::unique_ptr<IIALScreenCoordsModifier> clamp(sal.createScreenCoordsModifier(window));
    ASSERT_NE(clamp, nullptr);
    int x = 5, y = 479;
    clamp->modifyScreenCoords(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 460);
}

TEST(WALTest, AWindowKeepsItsSizeOnTheFixedScreen)
{
    std::unique_ptr<WALWindow> window(WAL::createWindow(800, 600, true, ZKUnicodeString(u"Zoo")));
    ASSERT_NE(window, nullptr);
    int x = -1, y = -1, width = 0, height = 0;
    window->getRect(&x, &y, &width, &height);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // Callers may pass null for the values they do not need.
    window->getRect(nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(WAL::getScreenWidthInPixels(), 640);
    EXPECT_EQ(WAL::getScreenHeightInPixels(), 480);
}

// The table is shared by the whole process, so the loop fills up from the current count and does
// not assume an empty table.
TEST(SALPerfMonTest, TheSixtyFifthRegistrationFails)
{
    int volatile* storage = nullptr;
    while (SALPerfMon::getNumPerfCounters() < SALPerfMon::kMaxPerfCounters)
    {
        ASSERT_TRUE(SALPerfMon::registerPerfCounter("counter", "test counter", &storage, 0));
    }
    EXPECT_FALSE(SALPerfMon::registerPerfCounter("one too many", "", &storage, 0));
    EXPECT_EQ(SALPerfMon::getNumPerfCounters(), 64);
    // The last slot still holds the earlier name, so the refused registration has not overwritten
    // it.
    EXPECT_STREQ(SALPerfMon::getPerfCounterDef(63).name, "counter");
    SALWii sal;
    EXPECT_TRUE(sal.installPerfCounters("zoo", "engine"));
}
} // namespace
