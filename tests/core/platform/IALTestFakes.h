/*
 * Lets input tests run without a real window or device. A test hands its FakeInputState to a
 * RecordingListener by reference and has events sent to the listener. The listener turns each
 * event into a line of text and writes button presses and stick positions back into that state, so
 * later queries of the state answer as the events left it. Tests then compare the recorded lines,
 * all of them or those with a given prefix. The state has to outlive the listener.
 */
#pragma once
// Small fakes of the input layer's collaborators: a window of a given rectangle, an input state,
// and a listener that records every event as text and keeps the input state in step with it, as
// the engine's input handling does.
#include "core/platform/IIALInputState.h"
#include "input/ZKAInputState.h"
#include "core/platform/IPALInputEventListener.h"
#include "core/platform/WALWindow.h"

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

// The rectangle is fixed at construction: move, centerWindow and setFullscreen do nothing, so
// getRect gives the same answer after them.
class FakeWindow : public WALWindow
{
public:
    FakeWindow(int x, int y, int width, int height) : mX(x), mY(y), mWidth(width), mHeight(height) {}
    bool init(int, int, bool, ZKUnicodeString const&) override { return true; }
    // Each pointer may be null, so a caller can ask for just the position or just the size.
    void getRect(int* x, int* y, int* width, int* height) const override
    {
        if (x != nullptr)
            *x = mX;
        if (y != nullptr)
            *y = mY;
        if (width != nullptr)
            *width = mWidth;
        if (height != nullptr)
            *height = mHeight;
    }
    void restoreCursor() override {}
    void positionCursor(int, int) override {}
    void centerWindow(int, int) override {}
    void move(int, int) override {}
    void captureMouse(bool) override {}
    void setFullscreen(bool, int, int) override {}

private:
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};

class FakeInputState : public ZKAInputState
{
public:
    FakeInputState() = default;
    // Starts afresh with other's fields; the engine state underneath is not copyable.
    FakeInputState& operator=(FakeInputState&& other)
    {
        // Assigning a new FakeInputState resets the fields in place, so a listener that refers to
        // this object keeps seeing it.
        valid = other.valid;
        down = std::move(other.down);
        stickX = other.stickX;
        stickY = other.stickY;
        return *this;
    }
    bool getInputStateValid() const override { return valid; }
    bool getButtonState(IALButton button) const override { return down.count(button) != 0; }
    // The stick argument is ignored: both sticks share one pair of values, and the last stick
    // event decides what either of them reads.
    float getAnalogStickX(IALGamePadStick) const override { return stickX; }
    float getAnalogStickY(IALGamePadStick) const override { return stickY; }

    bool valid = true;
    // A set, so a button pressed twice is held once and a single release clears it.
    std::set<IALButton> down;
    float stickX = 0.0f;
    float stickY = 0.0f;
};

// Events read like "button 0x115 down", "pointer 320 240", "lostFocus 2".
class RecordingListener : public IPALInputEventListener
{
public:
    explicit RecordingListener(FakeInputState& state) : mState(state) {}

    // Records the value but leaves the state's pressed buttons alone; only the overload with a
    // bool changes them.
    void handleButtonChange(IALButton button, float value, unsigned int) override
    {
        record("buttonValue %#x %g", static_cast<unsigned>(button), value);
    }
    void handleButtonChange(IALButton button, bool down, unsigned int scanCode) override
    {
        // A scan code other than 0 adds a word, as in "button 0x115 down scan"; the code itself is
        // not recorded.
        record("button %#x %s%s", static_cast<unsigned>(button), down ? "down" : "up",
               scanCode != 0 ? " scan" : "");
        if (down)
            mState.down.insert(button);
        else
            mState.down.erase(button);
    }
    void handleDoubleClickEvent(IALButton button) override
    {
        record("doubleClick %#x", static_cast<unsigned>(button));
    }
    void handleAnalogStickChange(IALGamePadStick stick, float x, float y) override
    {
        // + 0.0f turns a negated zero into "0" in the text.
        record("stick %d %g %g", static_cast<int>(stick), x + 0.0f, y + 0.0f);
        // The state gets the values as they came, including a negated zero; only the text is
        // adjusted.
        mState.stickX = x;
        mState.stickY = y;
    }
    void handleClearAccelEntry() override { record("clearAccel"); }
    void handleAccelEntryChange(float x, float y, float z) override { record("accel %g %g %g", x, y, z); }
    void handlePointerChange(int x, int y) override { record("pointer %d %d", x, y); }
    void handlePointerDistanceChange(float distance) override { record("distance %g", distance); }
    void handlePointerOrientationChange(float x, float y) override { record("orientation %g %g", x, y); }
    void handleLostFocus(int channel) override { record("lostFocus %d", channel); }
    void handleGainFocus(int channel) override { record("gainFocus %d", channel); }
    void handleLostAppFocus(bool minimized) override { record("lostAppFocus %d", minimized); }
    void handleGainAppFocus() override { record("gainAppFocus"); }
    void handleLostPointer() override { record("lostPointer"); }
    void handleGainPointer() override { record("gainPointer"); }
    void handleUnicodeCharacterUpdate(unsigned int character) override { record("char %u", character); }
    // Notes that the event came and never reads the pointer, so a null one does no harm.
    void handleIMEEvent(IIALImeEvent const*) override { record("ime"); }
    void handleToggleFullscreen() override { record("toggleFullscreen"); }

    // The recorded events, in order, whose text starts with one of the prefixes.
    std::vector<std::string> eventsStartingWith(std::initializer_list<char const*> prefixes) const
    {
        std::vector<std::string> found;
        for (std::string const& e : events)
        {
            for (char const* prefix : prefixes)
            {
                // This compares plain text, so the prefix "button" also finds "buttonValue" lines.
                // With a space after it, "button " finds the presses and releases alone.
                if (e.starts_with(prefix))
                {
                    found.push_back(e);
                    // An event that matches two prefixes is listed once.
                    break;
                }
            }
        }
        return found;
    }

    std::vector<std::string> events;

private:
    // For a call without further arguments this overload is preferred to the template, so the text
    // is stored as it is and not read as a format.
    void record(char const* text) { events.emplace_back(text); }
    template <typename... Args> void record(char const* format, Args... args)
    {
        // Holds up to 127 characters and the terminating zero; snprintf cuts a longer text instead
        // of writing past the end.
        char text[128];
        std::snprintf(text, sizeof text, format, args...);
        events.emplace_back(text);
    }

    FakeInputState& mState;
};
