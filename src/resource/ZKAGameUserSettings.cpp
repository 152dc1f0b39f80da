/*
 * Fills the settings from fixed tables and constants, plus the video resolution and language asked
 * from the console. The constructor sets up just the locale and the intro movie name; the lists,
 * folders and screen values wait for processConfiguration. That method appends to the SKU and
 * manifest lists, so it is meant to run once: a second call would double their entries.
 */
#include "resource/ZKAGameUserSettings.h"

#include "core/platform/SAL.h"

#include "console/SC.h"

// Both pointers are constant-initialised, so they are set even for an object built during static
// initialisation.
char const* const ZKAGameUserSettings::kDefaultLocaleName = "US";
char const* const ZKAGameUserSettings::kDefaultIntroMovieName = "data/00_Retail/BinkMovies/Intro_640.bik";

namespace
{
// mSKUs keeps this order, with the default SKU as the last entry.
char16_t const* const kSKUs[] = {u"00_Retail_Wii_bin", u"00_Retail_Wii", u"00_Retail"};
char16_t const* const kDefaultSKU = u"00_Retail";
char16_t const* const kPackfilesFolder = u"data/Wii/";

char16_t const* const kAnimalFamilyManifests[] = {
    u"Config/Animal/Bear_AnimalFamilyManifest.pmp",
    u"Config/Animal/BigCat_AnimalFamilyManifest.pmp",
    u"Config/Animal/Crocodile_AnimalFamilyManifest.pmp",
    u"Config/Animal/Elephant_AnimalFamilyManifest.pmp",
    u"Config/Animal/Gazelle_AnimalFamilyManifest.pmp",
    u"Config/Animal/Giraffe_AnimalFamilyManifest.pmp",
    u"Config/Animal/Koala_AnimalFamilyManifest.pmp",
    u"Config/Animal/Monkey_AnimalFamilyManifest.pmp",
    u"Config/Animal/Panda_AnimalFamilyManifest.pmp",
    u"Config/Animal/Penguin_AnimalFamilyManifest.pmp",
    u"Config/Animal/StrongHoofed_AnimalFamilyManifest.pmp",
};

// Console language codes and the locales the game has text for; any other language is "US".
struct LanguageLocale
{
    u8 language;
    char const* locale;
};
LanguageLocale const kLocales[] = {
    {SC_LANG_GERMAN, "DE"},  {SC_LANG_FRENCH, "FR"}, {SC_LANG_SPANISH, "ES"},
    {SC_LANG_ITALIAN, "IT"}, {SC_LANG_DUTCH, "NL"},
};
} // namespace

ZKAGameUserSettings::ZKAGameUserSettings()
    : mLocale(ZKStringToken(kDefaultLocaleName)), mIntroMovieName(kDefaultIntroMovieName)
{
}

void ZKAGameUserSettings::processConfiguration(bool isInTool)
{
    mIsInTool = isInTool;
    mDefaultSKU = kDefaultSKU;
    for (char16_t const* sku : kSKUs)
    {
        mSKUs.emplace_back(sku);
    }
    for (char16_t const* manifest : kAnimalFamilyManifests)
    {
        mAnimalFamilyManifests.emplace_back(manifest);
    }

    SAL* const sal = SAL::getInstance();
    // These values stand when there is no system layer, giving an aspect ratio of 800 / 600, about
    // 1.33.
    int width = 800;
    int height = 600;
    if (sal != nullptr)
    {
        sal->getDefaultVideoResolution(width, height);
    }
    mScreenWidth = width;
    mScreenHeight = height;
    // The casts come before the division, since 640 / 480 in integers would give 1 and not about
    // 1.33.
    mAspectRatio = static_cast<float>(width) / static_cast<float>(height);

    // On a first call, of the flags and numbers from here to mRandomInitialization, only
    // mSecondRenderFlag, mPrecachingMode, mCrashOnResourceErrors and mRandomInitialization change
    // from their initial values; the others are set to what they already hold.
    mRenderFlag = true;
    mSecondRenderFlag = true;
    mThirdRenderFlag = false;
    mSoundFlag = false;
    mRenderSetupValue = 1.0f;
    mPrecachingMode = 1;
    mPackfilesFolder = kPackfilesFolder;
    mCrashOnResourceErrors = true;
    mReportResourceErrors = false;
    mLogResources = false;
    mTrackResourceMemory = false;
    mBinaryAsXML = false;
    mFastIntro = false;
    mRandomInitialization = 1;

    // Overwrites a locale given earlier through setLocale, so the player's choice has to be
    // applied after this method.
    setLocaleFromConsoleLanguage();

    if (sal != nullptr)
    {
        sal->enableMessageBox(false);
        sal->enableOutputDebugString(false);
    }
}

void ZKAGameUserSettings::setLocaleFromConsoleLanguage()
{
    u8 const language = SCGetLanguage();
    char const* locale = kDefaultLocaleName;
    // The search runs on after a match, which changes nothing because each language stands once in
    // the table; SC_LANG_FRENCH, for example, ends with "FR".
    for (LanguageLocale const& entry : kLocales)
    {
        if (entry.language == language)
        {
            locale = entry.locale;
        }
    }
    mLocale = ZKIdentifier(ZKStringToken(locale));
}
