#pragma once
#include "core/platform/IPALConsoleInputEventListener.h"
#include "core/platform/IPALInputEventListener.h"

// Where platform input and console-command events are reported. Each reporter is a null listener
// until set. The console delivers no events through them; its game pads report to the listeners
// given to the system layer.
class PAL
{
public:
    static void setConsoleInputEventReporter(IPALConsoleInputEventListener& listener);
    static void clearConsoleInputEventReporter();
    static void setInputEventReporter(IPALInputEventListener& listener);
    static void clearInputEventReporter();
};

extern IPALConsoleInputEventListener* gpConsoleEventReporter;
extern IPALInputEventListener* gpInputEventReporter;

// Ignores every event; an IME event it is given is released and deleted.
class NullInputEventListener : public IPALInputEventListener
{
public:
    void handleButtonChange(IALButton, float, unsigned int) override {}
    void handleButtonChange(IALButton, bool, unsigned int) override {}
    void handleDoubleClickEvent(IALButton) override {}
    void handleAnalogStickChange(IALGamePadStick, float, float) override {}
    void handleClearAccelEntry() override {}
    void handleAccelEntryChange(float, float, float) override {}
    void handlePointerChange(int, int) override {}
    void handlePointerDistanceChange(float) override {}
    void handlePointerOrientationChange(float, float) override {}
    void handleLostFocus(int) override {}
    void handleGainFocus(int) override {}
    void handleLostAppFocus(bool) override {}
    void handleGainAppFocus() override {}
    void handleLostPointer() override {}
    void handleGainPointer() override {}
    void handleUnicodeCharacterUpdate(unsigned int) override {}
    void handleIMEEvent(IIALImeEvent const* event) override;
    void handleToggleFullscreen() override {}
};

class NullPALConsoleEventListener : public IPALConsoleInputEventListener
{
public:
    void handleConsoleCommand(char16_t*, unsigned long, char16_t*&, unsigned long) override {}
};
