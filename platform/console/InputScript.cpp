/*
 * Turns a text script of controller events into simulated remote input, and writes remote input
 * back out in the same line format. Parsing checks each line and fills one list of events sorted
 * by frame; playing walks that list with a cursor, folds each event into a per-channel remote
 * state and feeds that state to the pad layer. The recorder works the other way, comparing
 * successive states and writing the differences in pointer and buttons as script lines. The free
 * functions at the end hold one player and one recorder for the program; a script must be loaded
 * before playing has any effect, and its frames count from the moment of loading.
 */
#include "console/InputScript.h"

#include "console/WPAD.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
struct InputScriptButtonName
{
    char const* name;
    u32 bit;
};

// Read in both directions: the parser looks up a bit by name, and the recorder writes the name for
// a changed bit, so recorded names are ones the parser accepts. The table order is also the order
// of button lines recorded within one frame.
constexpr InputScriptButtonName kInputScriptButtons[] = {
    {"A", KPAD_BUTTON_A},         {"B", KPAD_BUTTON_B},         {"1", KPAD_BUTTON_1},
    {"2", KPAD_BUTTON_2},         {"Plus", KPAD_BUTTON_PLUS},   {"Minus", KPAD_BUTTON_MINUS},
    {"Home", KPAD_BUTTON_HOME},   {"Up", KPAD_BUTTON_UP},       {"Down", KPAD_BUTTON_DOWN},
    {"Left", KPAD_BUTTON_LEFT},   {"Right", KPAD_BUTTON_RIGHT}, {"Z", KPAD_BUTTON_Z},
    {"C", KPAD_BUTTON_C},
};

// The remote at rest, lying flat: gravity along -y.
constexpr f32 kInputScriptRestX = 0.0f;
constexpr f32 kInputScriptRestY = -1.0f;
constexpr f32 kInputScriptRestZ = 0.0f;

// A swipe as the remote samples it, several times a frame: the hand speeds up along the direction
// for a frame, slows down for the next, and the remote is back at rest in the third for long enough
// that a following swipe does not pair up with this one's last spike. Each sample
// is a frame offset and a share of the strength; no share repeats three times running, so a swipe
// never passes for a remote held still.
struct InputScriptSwipeSample
{
    u32 frame;
    f32 share;
};
// Seven samples in each of the first two frames and six at rest in the third, so one swipe line
// becomes 20 events.
constexpr InputScriptSwipeSample kInputScriptSwipeShape[] = {
    {0, 0.4f},  {0, 0.7f},  {0, 0.9f},  {0, 1.0f},  {0, 0.9f},  {0, 0.7f},  {0, 0.4f},  {1, -0.4f},
    {1, -0.7f}, {1, -0.9f}, {1, -1.0f}, {1, -0.9f}, {1, -0.7f}, {1, -0.4f}, {2, 0.0f},
    {2, 0.0f},  {2, 0.0f},  {2, 0.0f},  {2, 0.0f},  {2, 0.0f},
};

// Splits a line into words at spaces and tabs.
std::vector<std::string_view> inputScriptWords(std::string_view line)
{
    // The words are views into the caller's text, so they must not outlive it. A carriage return
    // counts as a blank, which lets files with CRLF line ends parse like any other.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t const start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Blanks at the end of the line leave start at the end, and no empty word is added for
        // them.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be digits that fit in 32 bits: "12x", "-1" and an empty word all fail.
bool inputScriptUnsigned(std::string_view word, u32& out)
{
    auto const [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// A finite number within [low, high].
bool inputScriptNumber(std::string_view word, f32 low, f32 high, f32& out)
{
    double value = 0.0;
    auto const [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "nan" and "inf" are valid input to from_chars, and a NaN would slip through both range
    // comparisons, so the finite test is needed. The range is checked on the double, before
    // narrowing.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < low ||
        value > high)
        return false;
    out = static_cast<f32>(value);
    return true;
}

struct InputScriptDirection
{
    char const* name;
    f32 x;
    f32 y;
    f32 z;
};

constexpr InputScriptDirection kInputScriptDirections[] = {
    {"left", -1.0f, 0.0f, 0.0f}, {"right", 1.0f, 0.0f, 0.0f},   {"up", 0.0f, 1.0f, 0.0f},
    {"down", 0.0f, -1.0f, 0.0f}, {"forward", 0.0f, 0.0f, 1.0f}, {"back", 0.0f, 0.0f, -1.0f},
};
} // namespace

// Matches the exact spelling, including case. Zero means an unknown name, so no entry of the table
// may have a zero bit.
u32 InputScriptButtonBit(std::string_view name)
{
    for (InputScriptButtonName const& button : kInputScriptButtons)
    {
        if (name == button.name)
            return button.bit;
    }
    return 0;
}

// The error text is the tail of a sentence that InputScriptStandInLoad prints after the path. A
// file that cannot be opened leaves the events already held untouched, while one that opens
// replaces them through parse.
bool InputScript::load(char const* path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), error);
}

// Replaces the current events and rewinds to the start. The first bad line stops the parse and
// clears the list, so a script is taken whole or not at all. An empty text is a valid script with
// no events.
bool InputScript::parse(std::string_view text, std::string& error)
{
    mEvents.clear();
    mNext = 0;
    u32 lastFrame = 0;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size())
    {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view const line = text.substr(start, end - start);
        start = end + 1;
        // An empty reason means the line was accepted; parseLine's return value is not looked at,
        // so each of its failures has to set the text.
        std::string reason;
        if (line.size() > kMaxLineLength)
            reason = "line longer than " + std::to_string(kMaxLineLength) + " characters";
        else if (line.find('\0') != std::string_view::npos)
            reason = "NUL character";
        else
            parseLine(line, lastFrame, reason);
        // Tested after each line rather than at the end, which bounds how far the list can grow: a
        // single line adds at most the 20 samples of a swipe.
        if (reason.empty() && mEvents.size() > kMaxEvents)
            reason = "more than " + std::to_string(kMaxEvents) + " events";
        if (!reason.empty())
        {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            mEvents.clear();
            return false;
        }
    }
    return true;
}

// Parses one line of the form FRAME CHANNEL EVENT with its arguments, and inserts the resulting
// events. Frames may repeat from line to line but not go back; lastFrame carries the previous
// line's frame between calls. Nothing is inserted unless the whole line is valid.
bool InputScript::parseLine(std::string_view line, u32& lastFrame, std::string& error)
{
    // Without a hash, find gives npos and substr keeps the whole line. A blank or comment-only
    // line succeeds and leaves lastFrame alone.
    std::size_t const hash = line.find('#');
    std::vector<std::string_view> const words = inputScriptWords(line.substr(0, hash));
    if (words.empty())
        return true;
    InputScriptEvent event;
    if (words.size() < 3)
        return error = "expected FRAME CHANNEL EVENT", false;
    if (!inputScriptUnsigned(words[0], event.frame) || event.frame > kMaxFrame)
        return error = "frame \"" + std::string(words[0]) + "\" is not a number from 0 to " +
                       std::to_string(kMaxFrame),
               false;
    if (event.frame < lastFrame)
        return error = "frame " + std::to_string(event.frame) + " comes before frame " + std::to_string(lastFrame),
               false;
    u32 channel = 0;
    if (!inputScriptUnsigned(words[1], channel) || channel > 3)
        return error = "channel \"" + std::string(words[1]) + "\" is not 0 to 3", false;
    event.channel = static_cast<s32>(channel);
    lastFrame = event.frame;
    std::string_view const verb = words[2];
    std::size_t const args = words.size() - 3;
    // Sets the error and yields false through the comma operator, the same pattern as the direct
    // returns in this method.
    auto wrongCount = [&](char const* form) { return error = std::string("expected ") + form, false; };

    // The X Y form assigns no kind, so it depends on the kind that a fresh InputScriptEvent
    // carries.
    if (verb == "point")
    {
        if (args == 1 && words[3] == "off")
        {
            event.kind = InputScriptEvent::kPointOff;
        }
        else if (args != 2)
        {
            return wrongCount("point X Y or point off");
        }
        else if (!inputScriptNumber(words[3], 0.0f, kPictureWidth - 1, event.x) ||
                 !inputScriptNumber(words[4], 0.0f, kPictureHeight - 1, event.y))
        {
            return error = "pointer outside the 640 x 480 picture", false;
        }
    }
    else if (verb == "press" || verb == "release")
    {
        if (args != 1)
            return wrongCount("a button name");
        event.kind = verb == "press" ? InputScriptEvent::kPress : InputScriptEvent::kRelease;
        event.button = InputScriptButtonBit(words[3]);
        if (event.button == 0)
            return error = "unknown button \"" + std::string(words[3]) + "\"", false;
    }
    else if (verb == "stick")
    {
        if (args != 2)
            return wrongCount("stick X Y");
        event.kind = InputScriptEvent::kStick;
        if (!inputScriptNumber(words[3], -1.0f, 1.0f, event.x) || !inputScriptNumber(words[4], -1.0f, 1.0f, event.y))
            return error = "stick position outside -1 to 1", false;
    }
    else if (verb == "accel")
    {
        if (args != 3)
            return wrongCount("accel X Y Z");
        event.kind = InputScriptEvent::kAccel;
        if (!inputScriptNumber(words[3], -kMaxAccel, kMaxAccel, event.x) ||
            !inputScriptNumber(words[4], -kMaxAccel, kMaxAccel, event.y) ||
            !inputScriptNumber(words[5], -kMaxAccel, kMaxAccel, event.z))
            return error = "acceleration outside -8 to 8 g", false;
    }
    else if (verb == "swipe")
    {
        if (args != 1 && args != 2)
            return wrongCount("swipe DIRECTION [STRENGTH]");
        InputScriptDirection const* direction = nullptr;
        for (InputScriptDirection const& d : kInputScriptDirections)
        {
            if (words[3] == d.name)
                direction = &d;
        }
        if (direction == nullptr)
            return error = "unknown swipe direction \"" + std::string(words[3]) + "\"", false;
        f32 strength = kDefaultSwipeStrength;
        // Zero is tested after the conversion, so a tiny positive number that narrows to 0.0f is
        // refused too.
        if (args == 2 && (!inputScriptNumber(words[4], 0.0f, kMaxAccel, strength) || strength == 0.0f))
            return error = "swipe strength not above 0 and at most 8 g", false;
        event.kind = InputScriptEvent::kAccel;
        for (InputScriptSwipeSample const& shape : kInputScriptSwipeShape)
        {
            // The push is added to gravity rather than replacing it. For "swipe up 2", y starts at
            // -1 + 2 * 0.4 = -0.2, peaks at 1, drops to -3 in the next frame and settles at -1.
            f32 const share = strength * shape.share;
            InputScriptEvent sample = event;
            // Only the samples move ahead; lastFrame stays at the line's own frame. After a swipe
            // at frame 100, a line for frame 101 is still accepted and lands between the samples
            // of frames 101 and 102.
            sample.frame = event.frame + shape.frame;
            sample.x = kInputScriptRestX + direction->x * share;
            sample.y = kInputScriptRestY + direction->y * share;
            sample.z = kInputScriptRestZ + direction->z * share;
            insert(sample);
        }
        return true;
    }
    else if (verb == "connect" || verb == "disconnect")
    {
        if (args != 0)
            return wrongCount(verb == "connect" ? "nothing after connect" : "nothing after disconnect");
        event.kind = verb == "connect" ? InputScriptEvent::kConnect : InputScriptEvent::kDisconnect;
    }
    else
    {
        return error = "unknown event \"" + std::string(verb) + "\"", false;
    }
    insert(event);
    return true;
}

// Swipes reach past their own line's frame: each event goes after every event of its frame
// so far, which keeps a line's order within a frame.
void InputScript::insert(InputScriptEvent const& event)
{
    auto const place = std::upper_bound(mEvents.begin(), mEvents.end(), event.frame,
                                        [](u32 frame, InputScriptEvent const& e) { return frame < e.frame; });
    mEvents.insert(place, event);
}

// Applies every event due up to and including the given frame, each one once. If frames were
// skipped, the missed events are applied in order in this call; a frame earlier than the last one
// does nothing.
void InputScript::playUntil(u32 frame)
{
    while (mNext < mEvents.size() && mEvents[mNext].frame <= frame)
    {
        apply(mEvents[mNext++]);
    }
}

// Merges one event into the channel's lasting state, then feeds the complete state. Each event
// gives its own feed, so the samples of a swipe that share a frame arrive as separate readings.
void InputScript::apply(InputScriptEvent const& event)
{
    KPADStatus& remote = mRemotes[event.channel];
    // Any event but a disconnect first connects an absent remote, at rest and without an
    // extension, so scripts need no explicit connect line.
    if (!mConnected[event.channel] && event.kind != InputScriptEvent::kDisconnect)
    {
        remote.dataFormat = WPAD_FMT_CORE_ACC_DPD;
        remote.acc = KPADVec3{kInputScriptRestX, kInputScriptRestY, kInputScriptRestZ};
        mConnected[event.channel] = true;
        WPADStandInSetConnection(event.channel, WPAD_ERR_NONE);
    }
    switch (event.kind)
    {
    // With a width of 640, pixel 320 becomes 641 / 640 - 1 = 0.0015625, just right of the middle.
    case InputScriptEvent::kPoint:
        // The centre of the pixel, so that the pad's pixel is the script's.
        remote.pos.x = (2.0f * event.x + 1.0f) / kPictureWidth - 1.0f;
        remote.pos.y = (2.0f * event.y + 1.0f) / kPictureHeight - 1.0f;
        remote.dpdValid = 1;
        break;
    case InputScriptEvent::kPointOff:
        remote.dpdValid = 0;
        break;
    case InputScriptEvent::kPress:
        remote.hold |= event.button;
        // Z and C sit on the Nunchuk, so pressing one switches the reported format to match. It
        // stays that way until the remote disconnects; a release does not switch it back.
        if ((event.button & (KPAD_BUTTON_Z | KPAD_BUTTON_C)) != 0)
            remote.dataFormat = WPAD_FMT_FREESTYLE_ACC_DPD;
        break;
    case InputScriptEvent::kRelease:
        remote.hold &= ~event.button;
        break;
    case InputScriptEvent::kStick:
        remote.stick = KPADVec2{event.x, event.y};
        remote.dataFormat = WPAD_FMT_FREESTYLE_ACC_DPD;
        break;
    case InputScriptEvent::kAccel:
        remote.acc = KPADVec3{event.x, event.y, event.z};
        break;
    // The block above has already made the connection, so nothing is left to do and no state is
    // fed.
    case InputScriptEvent::kConnect:
        return;
    case InputScriptEvent::kDisconnect:
        if (mConnected[event.channel])
        {
            mConnected[event.channel] = false;
            // Clears held buttons, pointer and stick, so that a later connection does not inherit
            // them.
            remote = KPADStatus{};
            WPADStandInSetConnection(event.channel, WPAD_ERR_NO_CONTROLLER);
        }
        return;
    }
    KPADStandInFeed(event.channel, remote);
}

// Ends any recording in progress and overwrites an existing file. Comparison starts from a blank
// state, so whatever is already held or pointed at appears in the first record. The heading starts
// with a hash, which the parser skips.
bool InputScriptRecorder::open(char const* path)
{
    close();
    mFile = std::fopen(path, "w");
    mLast = KPADStatus{};
    if (mFile != nullptr)
        std::fprintf(mFile, "# Recorded from the window: frame, channel, event.\n");
    return mFile != nullptr;
}

void InputScriptRecorder::close()
{
    if (mFile != nullptr)
        std::fclose(mFile);
    mFile = nullptr;
}

void InputScriptRecorder::record(u32 frame, KPADStatus const& remote)
{
    if (mFile == nullptr)
        return;
    std::string const text = describeChange(frame, mLast, remote);
    std::fputs(text.c_str(), mFile);
    // Flushed on each call so that the lines so far are on file even if the program ends abruptly.
    std::fflush(mFile);
    mLast = remote;
}

// Returns the script lines that lead from one state to the other, or an empty string if neither
// pointer nor buttons changed. Lines are always for channel 0; stick, acceleration and connection
// are not compared.
std::string InputScriptRecorder::describeChange(u32 frame, KPADStatus const& before, KPADStatus const& after)
{
    std::string text;
    std::string const prefix = std::to_string(frame) + " 0 ";
    bool const moved = after.pos.x != before.pos.x || after.pos.y != before.pos.y;
    // A pointer that comes back at its old position still needs a point line, because the script's
    // "point off" had made it invalid.
    if (after.dpdValid > 0 && (moved || before.dpdValid <= 0))
    {
        // Back from -1..1 to the pixel whose centre the script would give.
        int const x = std::clamp(static_cast<int>((after.pos.x + 1.0f) * 0.5f * InputScript::kPictureWidth), 0,
                                 InputScript::kPictureWidth - 1);
        int const y = std::clamp(static_cast<int>((after.pos.y + 1.0f) * 0.5f * InputScript::kPictureHeight), 0,
                                 InputScript::kPictureHeight - 1);
        text += prefix + "point " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    else if (after.dpdValid <= 0 && before.dpdValid > 0)
    {
        text += prefix + "point off\n";
    }
    for (InputScriptButtonName const& button : kInputScriptButtons)
    {
        bool const was = (before.hold & button.bit) != 0;
        bool const is = (after.hold & button.bit) != 0;
        if (was != is)
            text += prefix + (is ? "press " : "release ") + button.name + "\n";
    }
    return text;
}

namespace
{
std::unique_ptr<InputScript> gInputScriptPlayer;
// The pump count when the script was loaded, which serves as the script's frame 0.
u32 gInputScriptFirstPump = 0;
InputScriptRecorder gInputScriptRecorder;
} // namespace

InputScript* InputScriptStandInPlayer()
{
    return gInputScriptPlayer.get();
}

// Null unless a recording is open, so callers can use the pointer itself as the test.
InputScriptRecorder* InputScriptStandInRecorder()
{
    return gInputScriptRecorder.isOpen() ? &gInputScriptRecorder : nullptr;
}

// The new script is built aside and takes over only once it has parsed, so a failed load leaves
// the current player and its starting point in place.
bool InputScriptStandInLoad(char const* path)
{
    auto script = std::make_unique<InputScript>();
    std::string error;
    if (!script->load(path, error))
    {
        std::fprintf(stderr, "Input script %s %s.\n", path, error.c_str());
        return false;
    }
    gInputScriptPlayer = std::move(script);
    gInputScriptFirstPump = OSStandInFramesPumped();
    return true;
}

void InputScriptStandInPlay(u32 pump)
{
    // The comparison keeps the unsigned subtraction from wrapping to a huge frame, which would
    // play everything at once. A script loaded at pump 50 plays its frame 10 at pump 60.
    if (gInputScriptPlayer && pump >= gInputScriptFirstPump)
    {
        gInputScriptPlayer->playUntil(pump - gInputScriptFirstPump);
    }
}

bool InputScriptStandInRecord(char const* path)
{
    if (!gInputScriptRecorder.open(path))
    {
        std::fprintf(stderr, "Input record %s cannot be written.\n", path);
        return false;
    }
    return true;
}

// Drops the script and closes the recording, after which both accessors return null until the next
// load or record.
void InputScriptStandInReset()
{
    gInputScriptPlayer.reset();
    gInputScriptRecorder.close();
}
