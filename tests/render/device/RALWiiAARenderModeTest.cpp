/*
 * Sets up the simulated console through environment variables and system settings, then has a
 * fresh render mode object capture that state and checks the normal and antialiased modes it
 * yields. The settings must be in place before captureInfo runs. Since they are process-wide, the
 * fixture puts them back after each test. A table covers the 480-line formats, while 50 Hz PAL and
 * an unknown format have tests of their own.
 */
#include "render/device/RALWiiAARenderMode.h"

#include "console/OS.h"
#include "console/SC.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// The first four fields are the console settings, the rest what the capture should give for them.
struct ModeCase
{
    unsigned int tvFormat;
    bool wide;
    bool euRgb60;
    bool progressive;
    // Only the viTVmode of this library mode is compared.
    GXRenderModeObj const* normal;
    unsigned short xOrigin;
    unsigned short viWidth;
    bool interlaced;
};

class RALWiiAARenderModeTest : public ::testing::Test
{
protected:
    // Runs even when an ASSERT has ended the test early, so no setting leaks into the next one.
    void TearDown() override
    {
        unsetenv("ZK_VI_TV_FORMAT");
        unsetenv("ZK_VI_DTV");
        SCStandInSetAspectRatio(SC_ASPECT_RATIO_4x3);
        SCStandInSetProgressiveMode(0);
        SCStandInSetEuRgb60Mode(0);
    }

    static void useConsole(ModeCase const& c)
    {
        // The final 1 overwrites the value left by the previous row, as TearDown runs only after
        // the whole loop.
        setenv("ZK_VI_TV_FORMAT", std::to_string(c.tvFormat).c_str(), 1);
        setenv("ZK_VI_DTV", c.progressive ? "1" : "0", 1);
        SCStandInSetProgressiveMode(c.progressive ? 1 : 0);
        SCStandInSetAspectRatio(c.wide ? SC_ASPECT_RATIO_16x9 : SC_ASPECT_RATIO_4x3);
        SCStandInSetEuRgb60Mode(c.euRgb60 ? 1 : 0);
    }
};

TEST_F(RALWiiAARenderModeTest, EveryTVFormatGetsItsModesAndGeometry)
{
    ModeCase const cases[] = {
        {VI_NTSC, false, false, false, &GXNtsc480IntDf, 25, 670, true},
        {VI_NTSC, true, false, true, &GXNtsc480Prog, 17, 686, false},
        {VI_MPAL, false, false, false, &GXMpal480IntDf, 25, 670, true},
        {VI_MPAL, true, false, true, &GXMpal480Prog, 17, 686, false},
        {VI_PAL, false, true, false, &GXEurgb60Hz480IntDf, 25, 670, true},
        {VI_EURGB60, true, true, true, &GXEurgb60Hz480Prog, 17, 686, false},
    };
    for (ModeCase const& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "format " << c.tvFormat << " wide " << c.wide << " progressive " << c.progressive);
        useConsole(c);
        RALWiiAARenderMode mode;
        ASSERT_TRUE(mode.captureInfo(false));
        for (GXRenderModeObj const* m : {&mode.getNormalMode(), &mode.getAAMode()})
        {
            EXPECT_EQ(m->fbWidth, 640);
            EXPECT_EQ(m->xfbHeight, 456);
            // Both layouts centre the picture in 720 units: 25 + 670 + 25 and 17 + 686 + 17.
            EXPECT_EQ(m->viXOrigin, c.xOrigin);
            EXPECT_EQ(m->viWidth, c.viWidth);
            EXPECT_EQ(m->viYOrigin, 12);
            EXPECT_EQ(m->viHeight, 456);
            unsigned char const menuFilter[7] = {7, 7, 12, 12, 12, 7, 7};
            // Checked both ways: interlaced rows must have exactly these weights, progressive rows
            // must not.
            EXPECT_EQ(std::equal(menuFilter, menuFilter + 7, m->vfilter), c.interlaced);
        }
        EXPECT_EQ(mode.getNormalMode().viTVmode, c.normal->viTVmode);
        EXPECT_EQ(mode.getNormalMode().efbHeight, 456);
        EXPECT_EQ(mode.getAAMode().efbHeight, 230);
    }
}

TEST_F(RALWiiAARenderModeTest, FiftyHertzPalKeepsItsOwnGeometryBesidesTheWideOrigin)
{
    for (bool wide : {false, true})
    {
        // useConsole reads only the settings, so the null mode and the zeros are never used.
        useConsole({VI_PAL, wide, false, false, nullptr, 0, 0, true});
        RALWiiAARenderMode mode;
        ASSERT_TRUE(mode.captureInfo(false));
        EXPECT_EQ(mode.getNormalMode().viTVmode, GXPal528IntDf.viTVmode);
        EXPECT_EQ(mode.getAAMode().efbHeight, GXPal524IntAa.efbHeight);
        EXPECT_EQ(mode.getNormalMode().viXOrigin, wide ? 19 : GXPal528IntDf.viXOrigin);
        EXPECT_EQ(mode.getAAMode().viWidth, wide ? 682 : GXPal524IntAa.viWidth);
    }
}

// At namespace scope because a lambda without captures can still write it.
int gExitCode = -1;

TEST_F(RALWiiAARenderModeTest, AnUnknownTVFormatStopsTheProgram)
{
    setenv("ZK_VI_TV_FORMAT", "3", 1);
    // This handler returns, so captureInfo carries on and can report false.
    auto const previous = OSStandInSetExitHandler([](int code) { gExitCode = code; });
    testing::internal::CaptureStderr();
    RALWiiAARenderMode mode;
    EXPECT_FALSE(mode.captureInfo(false));
    std::string const said = testing::internal::GetCapturedStderr();
    OSStandInSetExitHandler(previous);
    EXPECT_EQ(gExitCode, kOSExitFatal);
    EXPECT_NE(said.find("RALDeviceWii::init -> invalid TV format"), std::string::npos) << said;
}
} // namespace
