#pragma once
// Input scripts: timed remote events in a text file, replayed through the remote stand-in so that
// a whole play session runs the same way every time. One event a line:
//   FRAME CHANNEL point X Y | point off | press BUTTON | release BUTTON | stick X Y | accel X Y Z
//                 | swipe DIRECTION [STRENGTH] | connect | disconnect
// with "#" starting a comment. docs/input-script.md describes the format.
#include "console/KPAD.h"
#include "console/Types.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct InputScriptEvent
{
    enum Kind : u8
    {
        kPoint,
        kPointOff,
        kPress,
        kRelease,
        kStick,
        kAccel,
        kConnect,
        kDisconnect,
    };

    u32 frame = 0;
    s32 channel = 0;
    Kind kind = kPoint;
    // KPAD button bit of a press or release.
    u32 button = 0;
    // Pointer pixels, stick position or accelerometer sample.
    f32 x = 0.0f;
    f32 y = 0.0f;
    f32 z = 0.0f;
};

class InputScript
{
public:
    static constexpr std::size_t kMaxLineLength = 256;
    static constexpr std::size_t kMaxEvents = 100000;
    static constexpr u32 kMaxFrame = 100000000;
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 480;
    // A swipe's strength (g) unless the line gives one.
    static constexpr f32 kDefaultSwipeStrength = 2.0f;
    static constexpr f32 kMaxAccel = 8.0f;

    // Reads a whole script; false with "line N: ..." in error on the first bad line.
    bool parse(std::string_view text, std::string& error);
    // Reads the file; false with the reason in error.
    bool load(char const* path, std::string& error);

    // Events in the order they are played (by frame, a line's order kept within a frame).
    std::vector<InputScriptEvent> const& getEvents() const { return mEvents; }

    // Feeds every event of frames up to frame that has not been played yet as remote samples,
    // one sample per event on its channel. A channel's first event connects its remote.
    void playUntil(u32 frame);
    bool isFinished() const { return mNext >= mEvents.size(); }

private:
    bool parseLine(std::string_view line, u32& lastFrame, std::string& error);
    void insert(InputScriptEvent const& event);
    void apply(InputScriptEvent const& event);

    std::vector<InputScriptEvent> mEvents;
    std::size_t mNext = 0;
    KPADStatus mRemotes[4]{};
    bool mConnected[4]{};
};

// Writes a remote's changes in the script's form: the pointer once a frame at most, each button
// as it goes down and up.
class InputScriptRecorder
{
public:
    // False when the file cannot be written.
    bool open(char const* path);
    void close();
    bool isOpen() const { return mFile != nullptr; }
    // Records what changed on channel 0 between the last recorded sample and this one.
    void record(u32 frame, KPADStatus const& remote);
    // The same as text, for files and for tests.
    static std::string describeChange(u32 frame, KPADStatus const& before, KPADStatus const& after);

private:
    std::FILE* mFile = nullptr;
    KPADStatus mLast{};
};

// Game frames pumped since the program began (OSStandInPump); the first frame is 0.
u32 OSStandInFramesPumped();
// The game's frame cap: the clock step of a run that replays an input script.
constexpr u32 kOSStandInScriptFrameMilliseconds = 33;

// Button names of scripts and their KPAD bits; 0 for an unknown name.
u32 InputScriptButtonBit(std::string_view name);

// The process's script player and recorder, set from the command line: "--input FILE" replays a
// script (and steps the clock by the frame cap unless a step is given), "--record FILE" writes the
// window's remote as a script (OSStandInReadCommandLine).
InputScript* InputScriptStandInPlayer();
InputScriptRecorder* InputScriptStandInRecorder();
// Frames of the loaded script count from the pump at which it was loaded, so that a script loaded
// after earlier runs in the same process plays as it does from start-up.
bool InputScriptStandInLoad(char const* path);
// Plays the loaded script's events up to the frame of the pump (OSStandInPump calls it).
void InputScriptStandInPlay(u32 pump);
bool InputScriptStandInRecord(char const* path);
// Back to no script and no recording.
void InputScriptStandInReset();
