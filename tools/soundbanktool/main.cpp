// Bakes a bank of the sound kit stand-in (docs/sound-bank-format.md) from authored XML:
//   soundbanktool INPUT.xml OUTPUT.bnk
// Names become the kit's ids (GetIDFromString); clips are synthesised from their voices.
#include "SoundBankSynth.h"
#include "ToolXMLInput.h"
#include "core/xml/ZKUXMLAttribute.h"

#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
// The first fault found in the input; baking goes on to the end and writes nothing when one was found.
std::string& soundBankToolError()
{
    // One string for the whole run, shared by the functions below, so they can return plain values
    // and main can test for a fault at the end.
    static std::string error;
    return error;
}

// Keeps the earliest text and ignores later ones. An empty text changes nothing, which lets
// callers pass on the result of a call that returns its error as a string, empty on success.
void soundBankToolFail(std::string const& text)
{
    if (soundBankToolError().empty())
        soundBankToolError() = text;
}

// The engine's XML nodes, read the way the bank's description needs them.
using SoundBankToolNode = ZKUXMLNode const&;

std::string soundBankToolName(SoundBankToolNode node)
{
    return node.getName().getStr().c_str();
}

// Null when the attribute is absent.
char const* soundBankToolAttribute(SoundBankToolNode node, char const* name)
{
    ZKUXMLAttribute const* attribute = node.getNamedAttribute(ZKStringToken(name));
    return attribute != nullptr ? attribute->getValue().getStr().c_str() : nullptr;
}

// The fallback serves an absent attribute only. Text that is present goes through strtod, which
// gives 0 when it finds no number and stops at the first character that doesn't fit, so "12ms"
// reads as 12.
double soundBankToolNumber(SoundBankToolNode node, char const* name, double fallback)
{
    char const* text = soundBankToolAttribute(node, name);
    return text != nullptr ? std::strtod(text, nullptr) : fallback;
}

// The element children, in order.
std::vector<ZKUXMLNode const*> soundBankToolChildren(SoundBankToolNode node, char const* name = nullptr)
{
    // The pointers are borrowed from the XML tree and hold only as long as the tree does. Text and
    // other non-element nodes are left out.
    std::vector<ZKUXMLNode const*> children;
    for (ZKUXMLNode const* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
        if (child->getType() == ZKUXMLNode::ELEMENT && (name == nullptr || soundBankToolName(*child) == name))
            children.push_back(child);
    return children;
}

// Hashes a required name attribute into an id. A missing or empty name is recorded as a fault, and
// baking goes on with the id of an empty name, which never reaches the output because main stops
// on the fault.
u32 soundBankToolId(SoundBankToolNode node, char const* attribute)
{
    char const* name = soundBankToolAttribute(node, attribute);
    if (name == nullptr || *name == 0)
    {
        soundBankToolFail("<" + soundBankToolName(node) + "> needs " + attribute);
        name = "";
    }
    return AK::SoundEngine::GetIDFromString(name);
}

// Builds a voice from an element whose own name is its kind. Attributes that are absent keep the
// defaults of SoundBankVoice. An unknown kind returns those defaults, and the recorded fault keeps
// them from being mixed.
SoundBankVoice soundBankToolVoice(SoundBankToolNode node)
{
    static std::map<std::string, SoundBankVoice::Kind> const kinds = {{"Tone", SoundBankVoice::Kind::Tone},
                                                                      {"Chirp", SoundBankVoice::Kind::Chirp},
                                                                      {"Noise", SoundBankVoice::Kind::Noise}};
    auto kind = kinds.find(soundBankToolName(node));
    SoundBankVoice voice;
    if (kind == kinds.end())
    {
        soundBankToolFail("unknown voice <" + soundBankToolName(node) + ">");
        return voice;
    }
    voice.kind = kind->second;
    voice.start = soundBankToolNumber(node, "start", voice.start);
    voice.duration = soundBankToolNumber(node, "duration", voice.duration);
    voice.amplitude = soundBankToolNumber(node, "amplitude", voice.amplitude);
    // A chirp names its two pitches "from" and "to"; the other kinds use "frequency".
    voice.frequency = soundBankToolNumber(node, voice.kind == SoundBankVoice::Kind::Chirp ? "from" : "frequency",
                                          voice.frequency);
    // The default is 0, which check refuses for a chirp, so a chirp has to give "to".
    voice.endFrequency = soundBankToolNumber(node, "to", voice.endFrequency);
    voice.attack = soundBankToolNumber(node, "attack", voice.attack);
    voice.decay = soundBankToolNumber(node, "decay", voice.decay);
    voice.sustain = soundBankToolNumber(node, "sustain", voice.sustain);
    voice.release = soundBankToolNumber(node, "release", voice.release);
    // A double holds each 32-bit whole number exactly, so the seed loses nothing by being read as
    // one.
    voice.seed = static_cast<decltype(voice.seed)>(soundBankToolNumber(node, "seed", voice.seed));
    // mix sizes its buffer from start and duration without testing them, so the limits have to be
    // enforced here.
    std::string error = SoundBankSynth::check(voice);
    if (!error.empty())
        soundBankToolFail("<" + soundBankToolName(node) + ">: " + error);
    return voice;
}

// Reads a clip's voices, mixes them and stores the result in the clip as a WAV file.
SoundKitClip soundBankToolClip(SoundBankToolNode node)
{
    SoundKitClip clip;
    clip.id = soundBankToolId(node, "name");
    clip.volumeDb = static_cast<float>(soundBankToolNumber(node, "volume", 0.0));
    std::vector<SoundBankVoice> voices;
    for (ZKUXMLNode const* voice : soundBankToolChildren(node))
        voices.push_back(soundBankToolVoice(*voice));
    // A fault from anywhere earlier in the bank also ends here, so voices that failed the check
    // are never mixed. The message below then has no effect, since the first fault is kept; it
    // shows only when the clip really is empty.
    if (voices.empty() || !soundBankToolError().empty())
    {
        char const* name = soundBankToolAttribute(node, "name");
        soundBankToolFail(std::string("clip ") + (name != nullptr ? name : "") + " has no voice");
        return clip;
    }
    soundBankToolFail(SoundKitAudioFile::encodeWAV(SoundBankSynth::mix(voices), clip.file));
    return clip;
}

// Turns one child of an event into an action. The kinds share two 32-bit operands: Play stores its
// clip and attenuation ids, SetState and SetSwitch their group and state ids, and SetRTPC its
// parameter id and the bits of a float, so a value of 1.0 is stored as 0x3F800000.
SoundKitAction soundBankToolAction(SoundBankToolNode node)
{
    using K = SoundKitActionKind;
    std::string kind = soundBankToolName(node);
    SoundKitAction action;
    // Read before the kind is known, as the branches below replace the whole action and carry this
    // delay over.
    action.delayMs = static_cast<u32>(soundBankToolNumber(node, "delay", 0.0));
    // Gives 0 when the attribute is absent. One that is present but empty is still a fault.
    auto optionalId = [&](char const* attribute)
    { return soundBankToolAttribute(node, attribute) != nullptr ? soundBankToolId(node, attribute) : 0u; };
    if (kind == "Play")
    {
        // Without a bus the action is marked the same way as with "Game": the last field is true
        // for "System" alone.
        char const* bus = soundBankToolAttribute(node, "bus");
        if (bus != nullptr && std::string(bus) != "System" && std::string(bus) != "Game")
            soundBankToolFail("unknown bus " + std::string(bus) + " (System or Game)");
        action = {K::Play, soundBankToolId(node, "clip"), optionalId("attenuation"), action.delayMs,
                  bus != nullptr && std::string(bus) == "System"};
    }
    else if (kind == "Stop" || kind == "Pause" || kind == "Resume")
        action = {kind == "Stop"    ? K::Stop
                  : kind == "Pause" ? K::Pause
                                    : K::Resume,
                  optionalId("event"), 0, action.delayMs};
    else if (kind == "SetState" || kind == "SetSwitch")
        action = {kind == "SetState" ? K::SetState : K::SetSwitch, soundBankToolId(node, "group"),
                  soundBankToolId(node, "state"), action.delayMs};
    else if (kind == "SetRTPC")
        action = {K::SetRTPC, soundBankToolId(node, "parameter"),
                  std::bit_cast<u32>(static_cast<float>(soundBankToolNumber(node, "value", 0.0))), action.delayMs};
    else if (kind == "PostEvent")
        action = {K::PostEvent, soundBankToolId(node, "event"), 0, action.delayMs};
    else
        soundBankToolFail("unknown action <" + kind + ">");
    return action;
}

// Clips behind one play action: <Container name kind="Random|Sequence|Switch|Music" [group]> with
// <Entry clip [state]> children, the state naming the entry of a switch or music container.
SoundKitContainer soundBankToolContainer(SoundBankToolNode node)
{
    static std::map<std::string, SoundKitContainerKind> const kinds = {
        {"Random", SoundKitContainerKind::Random},
        {"Sequence", SoundKitContainerKind::Sequence},
        {"Switch", SoundKitContainerKind::Switch},
        {"Music", SoundKitContainerKind::Music}};
    SoundKitContainer container;
    container.id = soundBankToolId(node, "name");
    char const* const kind = soundBankToolAttribute(node, "kind");
    // A missing kind is looked up as an empty name, which isn't in the table, so it fails like a
    // misspelt one.
    auto const found = kinds.find(kind != nullptr ? kind : "");
    if (found == kinds.end())
        soundBankToolFail("container kind " + std::string(kind != nullptr ? kind : "") +
                          " is not Random, Sequence, Switch or Music");
    else
        container.kind = found->second;
    // Asked after the kind has been set. The answer decides whether the container must name a
    // group and each entry a state.
    bool const byState = container.picksByState();
    if (byState)
        container.switchGroup = soundBankToolId(node, "group");
    for (ZKUXMLNode const* entry : soundBankToolChildren(node, "Entry"))
    {
        // Containers that don't pick by state store 0, and a state attribute on their entries
        // isn't read.
        u32 const state = byState ? soundBankToolId(*entry, "state") : 0;
        container.entries.push_back({soundBankToolId(*entry, "clip"), state});
    }
    return container;
}

// A game parameter's curve; each point's value of the target is read from the attribute named after it.
SoundKitRTPCCurve soundBankToolRTPC(SoundBankToolNode node)
{
    // One row ties the target's name in the XML to the attribute its points use and to the kit's
    // value, so a new target needs just one more row, and a mention in the error text below.
    struct Target
    {
        char const* name;
        char const* pointAttribute;
        SoundKitRTPCTarget target;
    };
    static Target const targets[] = {{"Volume", "gain", SoundKitRTPCTarget::Volume},
                                     {"Pitch", "cents", SoundKitRTPCTarget::Pitch},
                                     {"LowPass", "lowpass", SoundKitRTPCTarget::LowPass}};
    char const* const name = soundBankToolAttribute(node, "target");
    // Volume is the target when none is named. It also stays in place after an unknown name, so
    // that the points can still be read.
    Target const* target = &targets[0];
    if (name != nullptr)
    {
        // Building a string compares the characters; comparing the two pointers would not.
        auto const found = std::find_if(std::begin(targets), std::end(targets),
                                        [name](Target const& t) { return std::string(t.name) == name; });
        if (found == std::end(targets))
            soundBankToolFail("unknown game parameter target " + std::string(name) +
                              " (Volume, Pitch or LowPass)");
        else
            target = found;
    }
    u32 const id = soundBankToolId(node, "name");
    // The id is stored twice, in the curve and in the list of points inside it.
    SoundKitRTPCCurve curve{id, static_cast<float>(soundBankToolNumber(node, "default", 0.0)), {id, {}},
                            target->target};
    // Points are kept in document order; nothing here sorts them.
    for (ZKUXMLNode const* point : soundBankToolChildren(node, "Point"))
    {
        float const value = static_cast<float>(soundBankToolNumber(*point, "value", 0.0));
        float const targetValue = static_cast<float>(soundBankToolNumber(*point, target->pointAttribute, 0.0));
        // The member gain takes the points of whichever target was chosen, so for Pitch it holds
        // cents.
        curve.gain.points.push_back({value, targetValue});
    }
    return curve;
}

// Sorts the root's children by element name into the bank's lists, keeping document order within
// each list. Elements refer to each other by hashed name only, so an event may stand before the
// clip it plays; no reference is looked up here.
SoundKitBank soundBankToolBank(SoundBankToolNode root)
{
    SoundKitBank bank;
    if (soundBankToolName(root) != "SoundBank")
    {
        soundBankToolFail("the root element is not <SoundBank>");
        // With the wrong root the children are not looked at, so the report is about the root and
        // not about each child.
        return bank;
    }
    bank.id = soundBankToolId(root, "name");
    for (ZKUXMLNode const* child : soundBankToolChildren(root))
    {
        SoundBankToolNode node = *child;
        std::string kind = soundBankToolName(node);
        if (kind == "Clip")
            bank.clips.push_back(soundBankToolClip(node));
        else if (kind == "Attenuation")
        {
            // An attenuation is a list of distance and gain pairs, and a point that leaves one out
            // gets 0 for it.
            SoundKitAttenuation curve{soundBankToolId(node, "name"), {}};
            for (ZKUXMLNode const* point : soundBankToolChildren(node, "Point"))
                curve.points.push_back({static_cast<float>(soundBankToolNumber(*point, "distance", 0.0)),
                                        static_cast<float>(soundBankToolNumber(*point, "gain", 0.0))});
            bank.attenuations.push_back(curve);
        }
        else if (kind == "RTPC")
            bank.rtpcCurves.push_back(soundBankToolRTPC(node));
        else if (kind == "Container")
            bank.containers.push_back(soundBankToolContainer(node));
        else if (kind == "Environment")
        {
            // Supplies the values for absent attributes, so the defaults are kept in one place,
            // the struct itself.
            SoundKitEnvironment const defaults;
            bank.environments.push_back(
                {soundBankToolId(node, "name"),
                 static_cast<float>(soundBankToolNumber(node, "decay", defaults.decaySeconds)),
                 static_cast<float>(soundBankToolNumber(node, "gain", defaults.gainDb)),
                 static_cast<float>(soundBankToolNumber(node, "highratio", defaults.highRatio))});
        }
        else if (kind == "Event")
        {
            // The actions keep their document order within the event.
            SoundKitEvent event{soundBankToolId(node, "name"), {}};
            for (ZKUXMLNode const* action : soundBankToolChildren(node))
                event.actions.push_back(soundBankToolAction(*action));
            bank.events.push_back(event);
        }
        else
            soundBankToolFail("unknown element <" + kind + ">");
    }
    return bank;
}
} // namespace

// Loads the XML, builds the bank in memory, checks it and writes it as the last step. Any failure
// returns 1 before the output is written, or when writing it fails.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soundbanktool INPUT.xml OUTPUT.bnk\n");
        return 1;
    }
    ToolXMLInput input("soundbanktool");
    ZKUXMLNode const* root = input.load(argv[1], "sound bank description");
    if (root == nullptr)
        return 1;
    // The bytes are made even when a fault was recorded; they are then dropped below.
    std::vector<u8> bytes = soundBankToolBank(*root).write();
    if (soundBankToolError().empty())
    {
        // The bank is read back as the kit reads it, so every check of the format holds for it.
        SoundKitBank check;
        // An empty result from read leaves the error empty, so the test below covers faults in the
        // input and in the finished bytes alike.
        soundBankToolFail(check.read(bytes.data(), bytes.size()));
    }
    if (!soundBankToolError().empty())
    {
        std::fprintf(stderr, "soundbanktool: %s: %s\n", argv[1], soundBankToolError().c_str());
        return 1;
    }
    return input.write(argv[2], bytes) ? 0 : 1;
}
