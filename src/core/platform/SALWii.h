/*
 * Declares the console's version of the system layer, which owns up to four game pads and borrows
 * the optical-disc service. Services with no counterpart here are answered inline with fixed
 * values, so shared code can call them without a platform check. The shutdown and polling flags
 * are static and therefore belong to the process, not to one instance; the rest of the state is
 * per object.
 */
#pragma once
#include "core/platform/SAL.h"

// The console's system layer.
class SALWii : public SAL
{
public:
    // Sizes the pad array and is also the device count reported to callers, so the two cannot
    // drift apart.
    static constexpr int kNumGamePads = 4;

    // Calls shutDown, so isShutDown() reports true from then on; the pads are not deleted here.
    ~SALWii() override;
    void shutDown() override;
    // Checks the disc for errors; once shut down, blanks the screen and returns to the menu. False
    // once the host asked the program to end.
    bool update() override;
    bool acquireApplicationMutex(char const*) override { return true; }
    void releaseApplicationMutex() override {}
    // Shows nothing and returns 1 at once, whichever buttons were asked for.
    int messageBox(char16_t const*, char16_t const*, eMsgBoxButtons, eMsgBoxIcons) override { return 1; }
    void enableMessageBox(bool) override {}
    void setMessageBoxParentWindow(WALWindow const*) override {}
    // The code argument is left untouched, so callers must test the result before reading it.
    bool getAsciiCode(unsigned char&, IALButton const&, unsigned int) override { return false; }
    unsigned int getCurrentTime() const override;
    // Reports success without writing the binding, so a counter's storage pointer keeps the value
    // it had.
    bool registerPerfCounter(char const*, char const*, int volatile**, int) override { return true; }
    bool installPerfCounters(char const* application, char const* library) override;
    bool uninstallPerfCounters(char const*) override { return true; }
    unsigned long getPrivateBytes(char const*) override { return 0; }
    unsigned long getVirtualBytesPeak(char const*) override { return 0; }
    void enableOutputDebugString(bool enable) override { mOutputDebugString = enable; }
    // To the console's debug print, which the host shows on standard error.
    void outputDebugString(char const* text) const override;
    unsigned long computeCharToUnicodeOutputLength(char const* text) const override;
    bool charToUnicode(char const* text, unsigned long capacity, char16_t* out) const override;
    unsigned long computeUnicodeToCharOutputLength(char16_t const* text) const override;
    int unicodeToChar(char16_t const* text, unsigned long capacity, char* out) const override;
    int getNumInputDevices() const override { return kNumGamePads; }
    // This and the next two return null, so check the result before using it as a string.
    char const* getUserName() const override { return nullptr; }
    char const* getUniqueMachineName() const override { return nullptr; }
    char const* getOSVersionAsString() const override { return nullptr; }
    void initializeInput() override;
    int initializeGamePad(WALWindow* window, std::span<IIALInputState* const> states,
                          std::span<IPALInputEventListener* const> listeners) override;
    void shutdownGamePad() override;
    void setGamePadPollingEnabled(bool enabled) override { sGamePadPollingEnabled = enabled; }
    void pollGamePads() override;
    void getDateAndTime(unsigned short& month, unsigned short& day, unsigned short& year,
                        unsigned short& hour, unsigned short& minute, unsigned short& second,
                        unsigned short& dayOfWeek) override;
    void getDateAndTimeForZLib(unsigned short& date, unsigned short& time) override;
    IIALScreenCoordsModifier* createScreenCoordsModifier(WALWindow const& window) const override;
    void getDefaultVideoResolution(int& width, int& height) const override;
    void setPointerScale(float x, float y) override;
    bool acquireErrorRendererMutex() override;
    bool releaseErrorRendererMutex() override;
    bool displayPendingError() override;
    bool evalFileAccessError(bool waiting) override;
    void disableAppFocus(bool) override {}
    bool appFocusDisabled() const override { return false; }
    // Not owned: the disc service must outlive its use here, or be replaced with null first.
    void setOpticalDisc(IWiiOpticalDisc* disc) override { mpOpticalDisc = disc; }

    static bool isShutDown() { return sShutDown; }
    // Allocation callbacks of the remote library: heap "General2", 32-byte aligned.
    static void* WPADMemAlloc(unsigned int size);
    static unsigned char WPADMemFree(void* block);

private:
    // Owned. Null marks a slot without a pad, and shutdownGamePad frees the rest.
    IALWiiGamePad* mpGamePads[kNumGamePads] = {};
    bool mOutputDebugString = false;
    IWiiOpticalDisc* mpOpticalDisc = nullptr;

    // Set by shutDown and never cleared in this class.
    static bool sShutDown;
    // Starts false, so pads made by initializeGamePad are not read until polling is switched on.
    static bool sGamePadPollingEnabled;
};
