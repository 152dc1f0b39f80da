// Bakes a bank of the sound kit stand-in (docs/sound-bank-format.md) from authored XML:
//   soundbanktool INPUT.xml OUTPUT.bnk
// Names become the kit's ids (GetIDFromString); clips are synthesised from their voices.
#include "SoundBankSynth.h"

#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"

#include <pugixml.hpp>

#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace
{
// The first fault found in the input; baking goes on to the end and writes nothing when one was found.
std::string& soundBankToolError()
{
    static std::string error;
    return error;
}

void soundBankToolFail(std::string const& text)
{
    if (soundBankToolError().empty())
        soundBankToolError() = text;
}

u32 soundBankToolId(pugi::xml_node node, char const* attribute)
{
    char const* name = node.attribute(attribute).as_string();
    if (*name == 0)
        soundBankToolFail(std::string("<") + node.name() + "> needs " + attribute);
    return AK::SoundEngine::GetIDFromString(name);
}

SoundBankVoice soundBankToolVoice(pugi::xml_node node)
{
    static std::map<std::string, SoundBankVoice::Kind> const kinds = {{"Tone", SoundBankVoice::Kind::Tone},
                                                                      {"Chirp", SoundBankVoice::Kind::Chirp},
                                                                      {"Noise", SoundBankVoice::Kind::Noise}};
    auto kind = kinds.find(node.name());
    SoundBankVoice voice;
    if (kind == kinds.end())
    {
        soundBankToolFail(std::string("unknown voice <") + node.name() + ">");
        return voice;
    }
    voice.kind = kind->second;
    voice.start = node.attribute("start").as_double(voice.start);
    voice.duration = node.attribute("duration").as_double(voice.duration);
    voice.amplitude = node.attribute("amplitude").as_double(voice.amplitude);
    voice.frequency = node.attribute(voice.kind == SoundBankVoice::Kind::Chirp ? "from" : "frequency")
                          .as_double(voice.frequency);
    voice.endFrequency = node.attribute("to").as_double(voice.endFrequency);
    voice.attack = node.attribute("attack").as_double(voice.attack);
    voice.decay = node.attribute("decay").as_double(voice.decay);
    voice.sustain = node.attribute("sustain").as_double(voice.sustain);
    voice.release = node.attribute("release").as_double(voice.release);
    voice.seed = node.attribute("seed").as_uint(voice.seed);
    std::string error = SoundBankSynth::check(voice);
    if (!error.empty())
        soundBankToolFail(std::string("<") + node.name() + ">: " + error);
    return voice;
}

SoundKitClip soundBankToolClip(pugi::xml_node node)
{
    SoundKitClip clip;
    clip.id = soundBankToolId(node, "name");
    clip.volumeDb = node.attribute("volume").as_float(0.0f);
    std::vector<SoundBankVoice> voices;
    for (pugi::xml_node voice : node.children())
        voices.push_back(soundBankToolVoice(voice));
    if (voices.empty() || !soundBankToolError().empty())
    {
        soundBankToolFail(std::string("clip ") + node.attribute("name").as_string() + " has no voice");
        return clip;
    }
    soundBankToolFail(SoundKitAudioFile::encodeWAV(SoundBankSynth::mix(voices), clip.file));
    return clip;
}

SoundKitAction soundBankToolAction(pugi::xml_node node)
{
    using K = SoundKitActionKind;
    std::string kind = node.name();
    SoundKitAction action;
    action.delayMs = node.attribute("delay").as_uint(0);
    auto optionalId = [&](char const* attribute)
    { return node.attribute(attribute) ? soundBankToolId(node, attribute) : 0u; };
    if (kind == "Play")
        action = {K::Play, soundBankToolId(node, "clip"), optionalId("attenuation"), action.delayMs};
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
                  std::bit_cast<u32>(node.attribute("value").as_float()), action.delayMs};
    else if (kind == "PostEvent")
        action = {K::PostEvent, soundBankToolId(node, "event"), 0, action.delayMs};
    else
        soundBankToolFail("unknown action <" + kind + ">");
    return action;
}

SoundKitBank soundBankToolBank(pugi::xml_node root)
{
    SoundKitBank bank;
    if (std::string(root.name()) != "SoundBank")
    {
        soundBankToolFail("the root element is not <SoundBank>");
        return bank;
    }
    bank.id = soundBankToolId(root, "name");
    for (pugi::xml_node node : root.children())
    {
        std::string kind = node.name();
        if (kind == "Clip")
            bank.clips.push_back(soundBankToolClip(node));
        else if (kind == "Attenuation")
        {
            SoundKitAttenuation curve{soundBankToolId(node, "name"), {}};
            for (pugi::xml_node point : node.children("Point"))
                curve.points.push_back(
                    {point.attribute("distance").as_float(), point.attribute("gain").as_float()});
            bank.attenuations.push_back(curve);
        }
        else if (kind == "RTPC")
        {
            u32 id = soundBankToolId(node, "name");
            SoundKitRTPCCurve curve{id, node.attribute("default").as_float(), {id, {}}};
            for (pugi::xml_node point : node.children("Point"))
                curve.gain.points.push_back(
                    {point.attribute("value").as_float(), point.attribute("gain").as_float()});
            bank.rtpcCurves.push_back(curve);
        }
        else if (kind == "Event")
        {
            SoundKitEvent event{soundBankToolId(node, "name"), {}};
            for (pugi::xml_node action : node.children())
                event.actions.push_back(soundBankToolAction(action));
            bank.events.push_back(event);
        }
        else
            soundBankToolFail("unknown element <" + kind + ">");
    }
    return bank;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soundbanktool INPUT.xml OUTPUT.bnk\n");
        return 1;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(argv[1]);
    if (!parsed)
    {
        std::fprintf(stderr, "soundbanktool: %s: %s\n", argv[1], parsed.description());
        return 1;
    }
    std::vector<u8> bytes = soundBankToolBank(document.document_element()).write();
    if (soundBankToolError().empty())
    {
        // The bank is read back as the kit reads it, so every check of the format holds for it.
        SoundKitBank check;
        soundBankToolFail(check.read(bytes.data(), bytes.size()));
    }
    if (soundBankToolError().empty())
    {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush())
            soundBankToolFail(std::string("cannot write ") + argv[2]);
    }
    if (soundBankToolError().empty())
        return 0;
    std::fprintf(stderr, "soundbanktool: %s: %s\n", argv[1], soundBankToolError().c_str());
    return 1;
}
