/*
 * Checks the game settings in two stages: the neutral values the constructor gives, and the values
 * processConfiguration fills in from the console. The display size comes from a SALWii subclass
 * installed as the global SAL instance, and the language from the console's system configuration.
 * Both are global state, so the fixture puts them back after each test. Tests that vary the
 * display or the language set it first and then process a fresh settings object.
 */
#include "resource/ZKAGameUserSettings.h"
#include "core/platform/SALWii.h"

#include "console/SC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A display of a chosen size that records the switches the settings turn off.
class DisplaySal : public SALWii
{
public:
    void getDefaultVideoResolution(int& outWidth, int& outHeight) const override
    {
        outWidth = width;
        outHeight = height;
    }
    void enableMessageBox(bool enable) override { messageBoxes = enable; }
    void enableOutputDebugString(bool enable) override { debugOutput = enable; }

    // Read when the settings ask for the resolution, so a new size has to be set before
    // processConfiguration runs.
    int width = 640;
    int height = 480;
    // Both switches start out true, so finding them false after processing proves that the
    // settings turned them off.
    bool messageBoxes = true;
    bool debugOutput = true;
};

class ZKAGameUserSettingsTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so mSettings is constructed before mSal is
    // installed and its constructor values cannot come from this display.
    ZKAGameUserSettingsTest() { SAL::setInstance(&mSal); }
    ~ZKAGameUserSettingsTest() override
    {
        // mSal is destroyed right after this body, so the global pointer must not keep its
        // address. The language is reset too, because the locale test leaves it at 200.
        SAL::setInstance(nullptr);
        SCStandInSetLanguage(SC_LANG_ENGLISH);
    }

    // Copies the strings into standard ones, so that a whole list can be compared in one
    // expectation, order and length included.
    static std::vector<std::u16string> texts(IZKAUserSettings::StringList const& list)
    {
        std::vector<std::u16string> result;
        for (ZKUnicodeString const& text : list)
        {
            result.emplace_back(text.c_str());
        }
        return result;
    }

    DisplaySal mSal;
    ZKAGameUserSettings mSettings;
};

TEST_F(ZKAGameUserSettingsTest, ConstructorGivesNeutralValues)
{
    EXPECT_TRUE(mSettings.getSKUs().empty());
    EXPECT_TRUE(mSettings.getDefaultSKU().empty());
    EXPECT_TRUE(mSettings.getPackfilesFolder().empty());
    EXPECT_EQ(mSettings.getLocale(), ZKIdentifier(ZKStringToken("US")));
    EXPECT_STREQ(mSettings.getIntroMovieName().getStr().c_str(), "data/00_Retail/BinkMovies/Intro_640.bik");
    // This size is the constructor's own. DisplaySal reports 640 by 480 by default, and that is
    // taken up only by processConfiguration.
    EXPECT_EQ(mSettings.getScreenWidth(), 800);
    EXPECT_EQ(mSettings.getScreenHeight(), 600);
    EXPECT_FLOAT_EQ(mSettings.getAspectRatio(), 1.3333334f);
    EXPECT_EQ(mSettings.getPrecachingMode(), 0);
    EXPECT_EQ(mSettings.getRandomInitialization(), 2);
    EXPECT_FALSE(mSettings.getCrashOnResourceErrors());
    EXPECT_FLOAT_EQ(mSettings.getVolume(), 1.0f);
}

TEST_F(ZKAGameUserSettingsTest, ConsoleConfigurationFillsTheResourceSettings)
{
    mSettings.processConfiguration(true);

    // The order is part of the expectation. The package search takes the first folder that
    // matches, so the Wii folders have to come before the plain 00_Retail, which is also the
    // default SKU.
    EXPECT_EQ(texts(mSettings.getSKUs()),
              (std::vector<std::u16string>{u"00_Retail_Wii_bin", u"00_Retail_Wii", u"00_Retail"}));
    EXPECT_EQ(std::u16string(mSettings.getDefaultSKU().c_str()), u"00_Retail");
    EXPECT_EQ(std::u16string(mSettings.getPackfilesFolder().c_str()), u"data/Wii/");
    EXPECT_EQ(texts(mSettings.getAnimalFamilyManifests()),
              (std::vector<std::u16string>{u"Config/Animal/Bear_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/BigCat_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Crocodile_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Elephant_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Gazelle_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Giraffe_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Koala_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Monkey_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Panda_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/Penguin_AnimalFamilyManifest.pmp",
                                           u"Config/Animal/StrongHoofed_AnimalFamilyManifest.pmp"}));
    EXPECT_STREQ(mSettings.getIntroMovieName().getStr().c_str(), "data/00_Retail/BinkMovies/Intro_640.bik");
    EXPECT_TRUE(mSettings.getIsInTool());
    // This and the next two values differ from the constructor's: precaching goes from 0 to 1,
    // random initialization from 2 to 1 and crashing on resource errors from false to true.
    // Processing that did nothing would fail here.
    EXPECT_EQ(mSettings.getPrecachingMode(), 1);
    EXPECT_EQ(mSettings.getRandomInitialization(), 1);
    EXPECT_TRUE(mSettings.getCrashOnResourceErrors());
    EXPECT_FALSE(mSettings.getReportResourceErrors());
    EXPECT_FALSE(mSettings.getLogResources());
    EXPECT_FALSE(mSettings.getTrackResourceMemory());
    EXPECT_TRUE(mSettings.getRenderFlag());
    EXPECT_TRUE(mSettings.getSecondRenderFlag());
    EXPECT_FALSE(mSettings.getThirdRenderFlag());
    EXPECT_FALSE(mSettings.getSoundFlag());
    EXPECT_FALSE(mSettings.getFastIntro());
    EXPECT_FALSE(mSettings.getBinaryAsXML());
    EXPECT_FALSE(mSettings.getStartupLocation().isValid());
    EXPECT_FALSE(mSal.messageBoxes);
    EXPECT_FALSE(mSal.debugOutput);
}

TEST_F(ZKAGameUserSettingsTest, ScreenSizeAndAspectComeFromTheDisplay)
{
    struct Case
    {
        int width;
        int height;
        float aspect;
    };
    // The first two sizes share the ratio 4:3, while 832 by 456 gives about 1.82, which a fixed
    // 4:3 value would not match.
    for (Case const& c :
         {Case{640, 480, 1.3333334f}, Case{800, 600, 1.3333334f}, Case{832, 456, 832.0f / 456.0f}})
    {
        mSal.width = c.width;
        mSal.height = c.height;
        // Fresh settings for each case keep a value from the previous size from passing unnoticed.
        ZKAGameUserSettings settings;
        settings.processConfiguration(false);
        EXPECT_EQ(settings.getScreenWidth(), c.width);
        EXPECT_EQ(settings.getScreenHeight(), c.height);
        EXPECT_FLOAT_EQ(settings.getAspectRatio(), c.aspect) << c.width << "x" << c.height;
    }
}

TEST_F(ZKAGameUserSettingsTest, LocaleFollowsTheConsoleLanguage)
{
    struct Case
    {
        u8 language;
        char const* locale;
    };
    // Codes 2 to 6 each select a locale of their own. 0 and 1 give US, and so do 7 and 200, which
    // lie past the last mapped code.
    for (Case const& c : {Case{0, "US"}, Case{1, "US"}, Case{2, "DE"}, Case{3, "FR"}, Case{4, "ES"},
                          Case{5, "IT"}, Case{6, "NL"}, Case{7, "US"}, Case{200, "US"}})
    {
        SCStandInSetLanguage(c.language);
        ZKAGameUserSettings settings;
        settings.processConfiguration(false);
        // The cast prints the code as a number, since a u8 would be streamed as a character.
        EXPECT_EQ(settings.getLocale(), ZKIdentifier(ZKStringToken(c.locale))) << int(c.language);
    }
}

TEST_F(ZKAGameUserSettingsTest, VolumeIsTheOneSettingThatChangesLater)
{
    mSettings.processConfiguration(false);
    // 0.25 differs from the constructor's 1.0, so a setter without effect would be noticed.
    mSettings.setVolume(0.25f);
    EXPECT_FLOAT_EQ(mSettings.getVolume(), 0.25f);
}
} // namespace
