#pragma once
#include "core/platform/IALButton.h"

#include <span>

class IALWiiGamePad;
class IIALInputState;
class IIALScreenCoordsModifier;
class IPALInputEventListener;
class IWiiOpticalDisc;
class WALWindow;

// The system layer: one process-wide instance gives time, debug output, text conversion, input
// devices, error servicing and performance counters. UTF-16 text is char16_t.
class SAL
{
public:
    enum eMsgBoxButtons
    {
        kMsgBoxOk,
        kMsgBoxOkCancel,
        kMsgBoxYesNo,
    };
    enum eMsgBoxIcons
    {
        kMsgBoxIconNone,
        kMsgBoxIconInformation,
        kMsgBoxIconWarning,
        kMsgBoxIconError,
    };

    static SAL* getInstance() { return spInstance; }
    static void setInstance(SAL* instance) { spInstance = instance; }

    virtual ~SAL() = default;
    virtual void shutDown() = 0;
    // False once the program should end.
    virtual bool update() = 0;
    virtual bool acquireApplicationMutex(char const* name) = 0;
    virtual void releaseApplicationMutex() = 0;
    virtual int messageBox(char16_t const* title, char16_t const* text, eMsgBoxButtons buttons,
                           eMsgBoxIcons icons) = 0;
    virtual void enableMessageBox(bool enable) = 0;
    virtual void setMessageBoxParentWindow(WALWindow const* window) = 0;
    virtual bool getAsciiCode(unsigned char& code, IALButton const& button, unsigned int scanCode) = 0;
    // Milliseconds.
    virtual unsigned int getCurrentTime() const = 0;
    virtual bool registerPerfCounter(char const* name, char const* description, int volatile** binding,
                                     int type) = 0;
    virtual bool installPerfCounters(char const* application, char const* library) = 0;
    virtual bool uninstallPerfCounters(char const* application) = 0;
    virtual unsigned long getPrivateBytes(char const* process) = 0;
    virtual unsigned long getVirtualBytesPeak(char const* process) = 0;
    virtual void enableOutputDebugString(bool enable) = 0;
    virtual void outputDebugString(char const* text) const = 0;
    // UTF-16 units the UTF-8 text converts to, plus 1 for the terminator; 0 when it is malformed.
    virtual unsigned long computeCharToUnicodeOutputLength(char const* text) const = 0;
    // Converts at most capacity - 1 units and always terminates inside the buffer. False when the
    // text did not fit whole or is malformed (what fitted is still written).
    virtual bool charToUnicode(char const* text, unsigned long capacity, char16_t* out) const = 0;
    // UTF-8 bytes the UTF-16 text converts to, plus 1; 0 when it is malformed.
    virtual unsigned long computeUnicodeToCharOutputLength(char16_t const* text) const = 0;
    // Converts at most capacity - 1 bytes and always terminates inside the buffer; returns 0 when
    // the whole text was converted, otherwise -1.
    virtual int unicodeToChar(char16_t const* text, unsigned long capacity, char* out) const = 0;
    virtual int getNumInputDevices() const = 0;
    virtual char const* getUserName() const = 0;
    virtual char const* getUniqueMachineName() const = 0;
    virtual char const* getOSVersionAsString() const = 0;
    virtual void initializeInput() = 0;
    // Makes one game pad per input device; returns the device count.
    virtual int initializeGamePad(WALWindow* window, std::span<IIALInputState* const> states,
                                  std::span<IPALInputEventListener* const> listeners) = 0;
    virtual void shutdownGamePad() = 0;
    virtual void setGamePadPollingEnabled(bool enabled) = 0;
    virtual void pollGamePads() = 0;
    virtual void getDateAndTime(unsigned short& month, unsigned short& day, unsigned short& year,
                                unsigned short& hour, unsigned short& minute, unsigned short& second,
                                unsigned short& dayOfWeek) = 0;
    virtual void getDateAndTimeForZLib(unsigned short& date, unsigned short& time) = 0;
    // Owned by the caller.
    virtual IIALScreenCoordsModifier* createScreenCoordsModifier(WALWindow const& window) const = 0;
    virtual void getDefaultVideoResolution(int& width, int& height) const = 0;
    virtual void setPointerScale(float x, float y) = 0;
    virtual bool acquireErrorRendererMutex() = 0;
    virtual bool releaseErrorRendererMutex() = 0;
    virtual bool displayPendingError() = 0;
    virtual bool evalFileAccessError(bool waiting) = 0;
    virtual void disableAppFocus(bool disable) = 0;
    virtual bool appFocusDisabled() const = 0;
    virtual void setOpticalDisc(IWiiOpticalDisc* disc) = 0;

private:
    static SAL* spInstance;
};
