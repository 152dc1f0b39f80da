#pragma once
#include "resource/IZKAUserSettings.h"
#include "resource/ZKStartupLocation.h"

// The engine's settings on the console. The constructor gives neutral values; processConfiguration
// fills in the console's, and afterwards only the volume changes.
class ZKAGameUserSettings : public IZKAUserSettings
{
public:
    static char const* const kDefaultLocaleName;
    static char const* const kDefaultIntroMovieName;

    ZKAGameUserSettings();

    // The SKU folders, manifests, packfiles folder and switches of the console build; the screen
    // size from the system layer and the locale from the console language.
    void processConfiguration(bool isInTool);

    int getPrecachingMode() const override { return mPrecachingMode; }
    ZKUnicodeString const& getPackfilesFolder() const override { return mPackfilesFolder; }
    bool getReportResourceErrors() const override { return mReportResourceErrors; }
    bool getCrashOnResourceErrors() const override { return mCrashOnResourceErrors; }
    bool getLogResources() const override { return mLogResources; }
    ZKUnicodeString const& getDefaultSKU() const override { return mDefaultSKU; }
    StringList const& getSKUs() const override { return mSKUs; }
    bool getIsInTool() const override { return mIsInTool; }
    bool getTrackResourceMemory() const override { return mTrackResourceMemory; }
    int getRandomInitialization() const override { return mRandomInitialization; }
    StringList const& getAnimalFamilyManifests() const override { return mAnimalFamilyManifests; }
    ZKIdentifier const& getLocale() const override { return mLocale; }
    // The player's choice, from the saved user settings or the language screen.
    void setLocale(ZKIdentifier const& locale) { mLocale = locale; }
    void setVolume(float volume) override { mVolume = volume; }
    float getVolume() const override { return mVolume; }
    ZKStringToken const& getIntroMovieName() const override { return mIntroMovieName; }

    // Read by the game's service factory and the render set-up.
    int getWindowMode() const { return mWindowMode; }
    int getScreenWidth() const { return mScreenWidth; }
    int getScreenHeight() const { return mScreenHeight; }
    float getAspectRatio() const { return mAspectRatio; }
    float getRenderSetupValue() const { return mRenderSetupValue; }
    bool getRenderFlag() const { return mRenderFlag; }
    bool getSecondRenderFlag() const { return mSecondRenderFlag; }
    bool getThirdRenderFlag() const { return mThirdRenderFlag; }
    bool getSoundFlag() const { return mSoundFlag; }
    bool getBinaryAsXML() const { return mBinaryAsXML; }
    bool getFastIntro() const { return mFastIntro; }
    // Set: the silent rumble manager stands in for the sound kit's.
    bool getForceFeedbackFlag() const { return mForceFeedbackFlag; }
    ZKStartupLocation const& getStartupLocation() const { return mStartupLocation; }

private:
    void setLocaleFromConsoleLanguage();

    int mWindowMode = 0;
    int mScreenWidth = 800;
    int mScreenHeight = 600;
    bool mRenderFlag = true;
    float mAspectRatio = 4.0f / 3.0f;
    float mRenderSetupValue = 1.0f;
    bool mSoundFlag = false;
    bool mSecondRenderFlag = false;
    int mPrecachingMode = 0;
    bool mReportResourceErrors = false;
    bool mCrashOnResourceErrors = false;
    bool mLogResources = false;
    bool mIsInTool = false;
    bool mThirdRenderFlag = false;
    ZKIdentifier mLocale;
    StringList mSKUs;
    ZKUnicodeString mDefaultSKU;
    ZKUnicodeString mPackfilesFolder;
    bool mTrackResourceMemory = false;
    bool mBinaryAsXML = false;
    bool mFastIntro = false;
    int mRandomInitialization = 2;
    StringList mAnimalFamilyManifests;
    ZKStartupLocation mStartupLocation;
    float mVolume = 1.0f;
    bool mForceFeedbackFlag = false;
    ZKStringToken mIntroMovieName;
};
