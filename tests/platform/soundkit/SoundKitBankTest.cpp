/*
 * Checks how a sound bank is written to bytes and read back, and how the reader refuses damaged
 * input. Most tests start from one small bank, write it, and either compare what a second bank
 * reads or overwrite a field at a known offset and look for the reason in the returned text.
 * Reading and encoding report success as an empty string. The offsets are worked out by hand from
 * the bank's big-endian chunk layout, so a change to the format or to the order in which chunks
 * are written must be followed here. The last part of the curve and audio checks needs no bank at
 * all.
 */
#include "soundkit/SoundKitBank.h"

#include "console/ConsoleBigEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace
{
// The samples depend on nothing but the frame count, so a test can build the tone again and
// compare it with decoded audio. The peak of 8000 stays well inside 16 bits, and 64 frames cover
// about one cycle (2 pi / 0.1 is roughly 63).
SoundKitPCM soundKitBankTestTone(u32 frames)
{
    SoundKitPCM pcm{48000, 1, {}};
    for (u32 i = 0; i < frames; ++i)
        pcm.samples.push_back(s16(8000.0 * std::sin(i * 0.1)));
    return pcm;
}

// One clip, one attenuation and two events: one plays the clip, one sets a game parameter and
// posts the first.
SoundKitBank soundKitBankTestBank()
{
    SoundKitBank bank;
    bank.id = 77;
    SoundKitClip clip;
    clip.id = 5;
    clip.volumeDb = -6.0f;
    // Only the encoded file is filled in here; the clip's pcm stays empty, so samples found after
    // a read must have been decoded from the file.
    EXPECT_EQ(SoundKitAudioFile::encodeWAV(soundKitBankTestTone(64), clip.file), "");
    bank.clips.push_back(clip);
    // Each point is a distance and a gain in dB: full level up to 1 unit, falling to -40 dB at 11.
    bank.attenuations.push_back({9, {{1.0f, 0.0f}, {11.0f, -40.0f}}});
    bank.events.push_back({100, {{SoundKitActionKind::Play, 5, 9, 0}}});
    // The third field depends on the action: for SetRTPC it carries the bits of a float, for Play
    // an attenuation id. The last field is the delay in milliseconds.
    bank.events.push_back({101,
                           {{SoundKitActionKind::SetRTPC, 3, std::bit_cast<u32>(0.5f), 0},
                            {SoundKitActionKind::PostEvent, 100, 0, 250}}});
    return bank;
}

// Overwrites four bytes in place and keeps the length, so later offsets stay valid. The caller
// must leave at least four bytes from the offset to the end.
void soundKitBankTestPut32(std::vector<u8>& bytes, size_t at, u32 value)
{
    ConsoleBigEndian::write32(bytes.data() + at, value);
}
} // namespace

TEST(SoundKitBankTest, WrittenBankReadsBackWithItsClipSamples)
{
    std::vector<u8> bytes = soundKitBankTestBank().write();
    SoundKitBank bank;
    ASSERT_EQ(bank.read(bytes.data(), bytes.size()), "");
    EXPECT_EQ(bank.id, 77u);
    ASSERT_NE(bank.findClip(5), nullptr);
    EXPECT_EQ(bank.findClip(5)->volumeDb, -6.0f);
    EXPECT_EQ(bank.findClip(5)->pcm.samples, soundKitBankTestTone(64).samples);
    EXPECT_EQ(bank.findClip(5)->pcm.sampleRate, 48000u);
    ASSERT_NE(bank.findEvent(101), nullptr);
    ASSERT_EQ(bank.findEvent(101)->actions.size(), 2u);
    EXPECT_EQ(bank.findEvent(101)->actions[1].kind, SoundKitActionKind::PostEvent);
    EXPECT_EQ(bank.findEvent(101)->actions[1].delayMs, 250u);
    EXPECT_EQ(bank.findEvent(7), nullptr);
    ASSERT_NE(bank.findAttenuation(9), nullptr);
    // Writing the bank that was read must give the same bytes, which catches a field that is lost
    // or reordered on the way even if no line above looks at it.
    EXPECT_EQ(bank.write(), bytes);
}

TEST(SoundKitBankTest, EveryTruncationIsRefusedAndLeavesTheBankEmpty)
{
    std::vector<u8> bytes = soundKitBankTestBank().write();
    // Sizes run from zero to one byte short of the whole. Some cuts fall exactly between chunks,
    // such as 48, just after the attenuation chunk; there only the header's count of four chunks
    // shows that something is missing.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        SoundKitBank bank;
        EXPECT_NE(bank.read(bytes.data(), size), "") << size;
        EXPECT_TRUE(bank.clips.empty() && bank.events.empty() && bank.attenuations.empty()) << size;
    }
}

TEST(SoundKitBankTest, CorruptBanksAreRefusedWithTheReason)
{
    std::vector<u8> const good = soundKitBankTestBank().write();
    // Offsets in the written bank: header 16, attenuation chunk 8 + 24, clip chunk after it.
    size_t const attenuation = 16;
    // The attenuation chunk is 32 bytes: 8 of kind and length, 8 of id and point count, and two
    // points of 8. The clip chunk therefore starts at 48, with its id at 8, volume at 12 and audio
    // at 16 from there.
    size_t const clip = attenuation + 32;
    // Counted back from the end, so the size of the clip's audio doesn't matter. The two events
    // take 80 bytes: two chunk headers, two pairs of id and action count, and three actions of 16.
    // The first is 32 bytes long, so the second starts at firstEvent + 32.
    size_t const firstEvent = good.size() - 2 * 8 - 2 * 8 - 3 * 16;
    struct Case
    {
        char const* name;
        std::function<void(std::vector<u8>&)> corrupt;
        char const* reason;
    };
    // Each case breaks one rule and leaves the rest of the bank valid. The lambdas hold the
    // offsets by reference, so those must outlive this array.
    Case const cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a sound bank"},
        {"version", [](auto& b) { soundKitBankTestPut32(b, 4, 2); }, "version 2"},
        {"huge chunk count", [](auto& b) { soundKitBankTestPut32(b, 12, 0xFFFFFFFF); }, "above 4096"},
        {"one chunk too many", [](auto& b) { soundKitBankTestPut32(b, 12, 5); }, "past the end"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "after the last chunk"},
        {"unknown chunk", [&](auto& b) { b[attenuation] = 'Q'; }, "unknown chunk kind QTTN"},
        {"chunk length", [&](auto& b) { soundKitBankTestPut32(b, attenuation + 4, 0x7FFFFFFF); },
         "runs past"},
        {"attenuation points", [&](auto& b) { soundKitBankTestPut32(b, attenuation + 12, 3); },
         "point count 3"},
        {"attenuation order",
         [&](auto& b) { soundKitBankTestPut32(b, attenuation + 24, std::bit_cast<u32>(0.5f)); },
         "out of order"},
        {"clip volume", [&](auto& b) { soundKitBankTestPut32(b, clip + 12, std::bit_cast<u32>(NAN)); },
         "volume"},
        {"clip audio", [&](auto& b) { b[clip + 16] = 'X'; }, "not an audio file"},
        {"action count", [&](auto& b) { soundKitBankTestPut32(b, firstEvent + 12, 2); }, "does not match"},
        {"action kind", [&](auto& b) { b[firstEvent + 16] = 9; }, "unknown kind 9"},
        {"missing clip", [&](auto& b) { soundKitBankTestPut32(b, firstEvent + 20, 6); }, "plays clip 6"},
        {"missing attenuation", [&](auto& b) { soundKitBankTestPut32(b, firstEvent + 24, 8); },
         "attenuation 8"},
        {"duplicate event", [&](auto& b) { soundKitBankTestPut32(b, firstEvent + 32 + 8, 100); },
         "given twice"},
        {"delay", [&](auto& b) { soundKitBankTestPut32(b, firstEvent + 28, 60001); }, "delay"},
    };
    for (Case const& c : cases)
    {
        std::vector<u8> bytes = good;
        c.corrupt(bytes);
        SoundKitBank bank;
        // An accepted bank returns an empty string, which contains no reason, so wrongly accepting
        // a bank fails here too.
        EXPECT_NE(bank.read(bytes.data(), bytes.size()).find(c.reason), std::string::npos)
            << c.name << ": " << bank.read(bytes.data(), bytes.size());
    }
}

TEST(SoundKitBankTest, AClipChunkWithoutAudioIsRefused)
{
    // Found by fuzzing: a bank of one clip chunk holding only its id (5) and volume (0 dB).
    std::vector<u8> const bytes = {'Z', 'K', 'S', 'B', 0, 0, 0, 1, 0, 0, 0, 77, 0, 0, 0, 1,
                                   'C', 'L', 'I', 'P', 0, 0, 0, 8, 0, 0, 0, 5,  0, 0, 0, 0};
    SoundKitBank bank;
    // The chunk is well formed with a length of 8, so the refusal must come from the clip having
    // no bytes left after its volume.
    EXPECT_EQ(bank.read(bytes.data(), bytes.size()), "clip 5: no audio data");
    EXPECT_TRUE(bank.clips.empty());
}

TEST(SoundKitBankTest, GameParameterCurvesReadBackAndAreChecked)
{
    SoundKitBank bank = soundKitBankTestBank();
    // The curve reuses the attenuation type with parameter values in place of distances, so its
    // points may start below zero.
    bank.rtpcCurves.push_back({4, 100.0f, {4, {{-10.0f, -96.0f}, {100.0f, 0.0f}}}});
    std::vector<u8> bytes = bank.write();
    SoundKitBank back;
    ASSERT_EQ(back.read(bytes.data(), bytes.size()), "");
    ASSERT_EQ(back.rtpcCurves.size(), 1u);
    EXPECT_EQ(back.rtpcCurves[0].defaultValue, 100.0f);
    EXPECT_EQ(back.rtpcCurves[0].gain.gainDbAt(-10.0f), -96.0f);
    // The curve is the first chunk: parameter at 24, default at 28, point count at 32.
    std::vector<u8> twice = bytes;
    soundKitBankTestPut32(twice, 24, 0);
    EXPECT_NE(back.read(twice.data(), twice.size()).find("id 0"), std::string::npos);
    std::vector<u8> count = bytes;
    soundKitBankTestPut32(count, 32, 33);
    EXPECT_NE(back.read(count.data(), count.size()).find("point count 33"), std::string::npos);
    std::vector<u8> value = bytes;
    soundKitBankTestPut32(value, 28, std::bit_cast<u32>(INFINITY));
    EXPECT_NE(back.read(value.data(), value.size()).find("not finite"), std::string::npos);
}

TEST(SoundKitBankTest, AttenuationInterpolatesBetweenPointsAndHoldsAtTheEnds)
{
    SoundKitAttenuation curve{1, {{1.0f, 0.0f}, {11.0f, -40.0f}}};
    EXPECT_EQ(curve.gainDbAt(0.0f), 0.0f);
    // Halfway between the points: (6 - 1) / (11 - 1) of -40 dB is -20 dB.
    EXPECT_EQ(curve.gainDbAt(6.0f), -20.0f);
    EXPECT_EQ(curve.gainDbAt(100.0f), -40.0f);
}

TEST(SoundKitAudioFileTest, RefusesWhatIsNoClip)
{
    SoundKitPCM pcm;
    u8 const junk[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    EXPECT_NE(SoundKitAudioFile::decode(junk, sizeof junk, pcm), "");
    std::vector<u8> file;
    // Encoding accepts this rate and decoding refuses it, so the limit on sample rates is kept by
    // the decoder.
    SoundKitPCM slow{4000, 1, {1, 2, 3}};
    ASSERT_EQ(SoundKitAudioFile::encodeWAV(slow, file), "");
    EXPECT_NE(SoundKitAudioFile::decode(file.data(), file.size(), pcm).find("sample rate 4000"),
              std::string::npos);
}

TEST(SoundKitBankTest, EnvironmentsReadBackAndAreChecked)
{
    SoundKitBank bank = soundKitBankTestBank();
    bank.environments.push_back({12, 2.5f, -6.0f, 0.5f});
    std::vector<u8> const bytes = bank.write();
    SoundKitBank back;
    ASSERT_EQ(back.read(bytes.data(), bytes.size()), "");
    ASSERT_NE(back.findEnvironment(12), nullptr);
    EXPECT_EQ(back.findEnvironment(12)->decaySeconds, 2.5f);
    EXPECT_EQ(back.findEnvironment(12)->gainDb, -6.0f);
    EXPECT_EQ(back.findEnvironment(12)->highRatio, 0.5f);
    EXPECT_EQ(back.write(), bytes);
    // The environment is the first chunk: length at 20, id at 24, decay, gain and high ratio after it.
    struct Case
    {
        size_t at;
        u32 value;
        char const* reason;
    };
    // NaN compares false with any bound, so a check that only asks whether the decay is too low or
    // too high would let it through; it has a case of its own.
    for (Case const& c : {Case{20, 12, "not 16 bytes"}, Case{24, 0, "id 0"},
                          Case{28, std::bit_cast<u32>(0.0f), "decay outside"},
                          Case{28, std::bit_cast<u32>(NAN), "decay outside"},
                          Case{32, std::bit_cast<u32>(1.0f), "gain outside"},
                          Case{36, std::bit_cast<u32>(INFINITY), "high ratio outside"}})
    {
        std::vector<u8> corrupt = bytes;
        soundKitBankTestPut32(corrupt, c.at, c.value);
        EXPECT_NE(back.read(corrupt.data(), corrupt.size()).find(c.reason), std::string::npos) << c.reason;
    }
}

TEST(SoundKitBankTest, PitchAndLowPassCurvesReadBackAndAreHeldToTheirRanges)
{
    SoundKitBank bank = soundKitBankTestBank();
    // Both curves follow parameter 4, which is allowed because their targets differ. Parameter and
    // target together must be unique: giving the second curve target 1 below makes it a repeat of
    // the first.
    bank.rtpcCurves.push_back({4, 0.0f, {4, {{0.0f, -1200.0f}, {1.0f, 1200.0f}}}, SoundKitRTPCTarget::Pitch});
    bank.rtpcCurves.push_back({4, 0.0f, {4, {{0.0f, 0.0f}, {1.0f, 100.0f}}}, SoundKitRTPCTarget::LowPass});
    std::vector<u8> const bytes = bank.write();
    SoundKitBank back;
    ASSERT_EQ(back.read(bytes.data(), bytes.size()), "");
    ASSERT_EQ(back.rtpcCurves.size(), 2u);
    EXPECT_EQ(back.rtpcCurves[0].target, SoundKitRTPCTarget::Pitch);
    EXPECT_EQ(back.rtpcCurves[1].target, SoundKitRTPCTarget::LowPass);
    EXPECT_EQ(back.write(), bytes);
    // The pitch curve is the first chunk: its two points at 36 and 44 (value, then the target's), its
    // target at 52; the low-pass curve's chunk is 40 bytes on, its second point's value at 88.
    struct Case
    {
        size_t at;
        u32 value;
        char const* reason;
    };
    for (Case const& c : {Case{52, 3, "unknown target 3"}, Case{52 + 40, 1, "given twice"},
                          Case{40, std::bit_cast<u32>(-2401.0f), "outside its target's range"},
                          Case{88, std::bit_cast<u32>(100.5f), "outside its target's range"},
                          Case{88, std::bit_cast<u32>(NAN), "not finite"}})
    {
        std::vector<u8> corrupt = bytes;
        soundKitBankTestPut32(corrupt, c.at, c.value);
        EXPECT_NE(back.read(corrupt.data(), corrupt.size()).find(c.reason), std::string::npos)
            << c.reason << ": " << back.read(corrupt.data(), corrupt.size());
    }
}

TEST(SoundKitBankTest, ContainersReadBackAndAreChecked)
{
    SoundKitBank bank = soundKitBankTestBank();
    // A clip may appear in several entries, here once for each of two switch states.
    bank.containers.push_back({20, SoundKitContainerKind::Switch, 30, {{5, 31}, {5, 32}}});
    // Play names a clip or a container in the same field, so a container must not share an id with
    // a clip.
    bank.events.push_back({102, {{SoundKitActionKind::Play, 20, 0, 0}}});
    std::vector<u8> const bytes = bank.write();
    SoundKitBank back;
    ASSERT_EQ(back.read(bytes.data(), bytes.size()), "");
    ASSERT_NE(back.findContainer(20), nullptr);
    EXPECT_EQ(back.findContainer(20)->kind, SoundKitContainerKind::Switch);
    EXPECT_EQ(back.findContainer(20)->entries[1].switchState, 32u);
    EXPECT_EQ(back.write(), bytes);
    // The container chunk: id 8 bytes past its kind, then kind, switch group, count and the entries.
    char const kind[] = {'C', 'N', 'T', 'R'};
    // Found by its kind rather than by a fixed offset, since chunks of varying size may come
    // before it.
    size_t const at = size_t(std::search(bytes.begin(), bytes.end(), kind, kind + 4) - bytes.begin());
    struct Case
    {
        size_t at;
        u32 value;
        char const* reason;
    };
    // Kind 1 is a known kind, but not Switch, so the group 30 still stored in the chunk makes it
    // invalid. An entry count of 3 disagrees with the two entries the chunk holds.
    for (Case const& c : {Case{at + 8, 5, "has a clip's id"}, Case{at + 12, 5, "unknown kind 5"},
                          Case{at + 12, 1, "a switch group on a container"},
                          Case{at + 20, 3, "entry count 3"}, Case{at + 24, 6, "holds clip 6"}})
    {
        std::vector<u8> corrupt = bytes;
        soundKitBankTestPut32(corrupt, c.at, c.value);
        EXPECT_NE(back.read(corrupt.data(), corrupt.size()).find(c.reason), std::string::npos)
            << c.reason << ": " << back.read(corrupt.data(), corrupt.size());
    }
}
