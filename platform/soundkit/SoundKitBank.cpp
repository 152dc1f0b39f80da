/*
 * Reads a sound bank from bytes into lists of records, writes it back out, and looks records up by
 * id. A bank is a header of four big-endian words (magic, version, id, chunk count) followed by
 * chunks, each with a kind, a length and a body. Reading sends each chunk to the reader for its
 * kind, which checks the record before storing it, and tests references between records once all
 * are in. The bank is filled completely or left empty. Layout changes must be made in both the
 * chunk reader and the writer.
 */
#include "soundkit/SoundKitBank.h"

#include "console/ConsoleBigEndian.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr u32 kSoundKitBankMagic = 0x5A4B5342;       // "ZKSB"
constexpr u32 kSoundKitBankEvent = 0x45564E54;       // "EVNT"
constexpr u32 kSoundKitBankClip = 0x434C4950;        // "CLIP"
constexpr u32 kSoundKitBankAttenuation = 0x4154544E; // "ATTN"
constexpr u32 kSoundKitBankRTPC = 0x52545043;        // "RTPC"
constexpr u32 kSoundKitBankEnvironment = 0x454E5652; // "ENVR"
constexpr u32 kSoundKitBankContainer = 0x434E5452;   // "CNTR"
// One action takes a kind byte, a flag byte, two zero bytes, then three words: target, argument
// and delay.
constexpr u32 kSoundKitBankActionBytes = 16;

u32 soundKitBankGet32(u8 const* bytes)
{
    return ConsoleBigEndian::read32(bytes);
}

// The bits are taken as they are, so NaN and infinity get through and the chunk readers have to
// reject them.
f32 soundKitBankGetFloat(u8 const* bytes)
{
    return std::bit_cast<f32>(soundKitBankGet32(bytes));
}

void soundKitBankPut32(std::vector<u8>& out, u32 value)
{
    out.resize(out.size() + 4);
    ConsoleBigEndian::write32(out.data() + out.size() - 4, value);
}

void soundKitBankPutFloat(std::vector<u8>& out, f32 value)
{
    soundKitBankPut32(out, std::bit_cast<u32>(value));
}

// Spells a chunk kind for error messages, highest byte first, with a question mark for an
// unprintable byte: 0x45560054 becomes EV?T.
std::string soundKitBankKindName(u32 kind)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        char c = char(kind >> shift);
        name += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return name;
}

template <typename Record> bool soundKitBankHasId(std::vector<Record> const& records, u32 id)
{
    return std::any_of(records.begin(), records.end(), [id](Record const& r) { return r.id == id; });
}

// The pointer leads into the vector itself, so it is good only until the bank is read again or its
// list changes.
template <typename Record> Record const* soundKitBankFind(std::vector<Record> const& records, u32 id)
{
    auto found = std::find_if(records.begin(), records.end(), [id](Record const& r) { return r.id == id; });
    return found == records.end() ? nullptr : &*found;
}
} // namespace

// Interpolates linearly between neighbouring points and holds the end values outside them. With
// points (10, 0) and (30, -20), a distance of 15 gives t = 0.25 and so -5. A curve without points
// gives 0.
f32 SoundKitAttenuation::gainDbAt(f32 distance) const
{
    if (points.empty())
        return 0.0f;
    if (distance <= points.front().distance)
        return points.front().gainDb;
    for (size_t i = 1; i < points.size(); ++i)
    {
        SoundKitAttenuationPoint const& a = points[i - 1];
        SoundKitAttenuationPoint const& b = points[i];
        // The points ascend, so the first one at or beyond the distance closes the right segment.
        // Two points at one distance form a step: with (10, 0), (10, -6) and (20, -6), 10 gives 0
        // and 10.5 gives -6.
        if (distance <= b.distance)
        {
            f32 span = b.distance - a.distance;
            f32 t = span > 0.0f ? (distance - a.distance) / span : 1.0f;
            return a.gainDb + (b.gainDb - a.gainDb) * t;
        }
    }
    return points.back().gainDb;
}

// Replaces the bank's whole content, even when the input is refused. The early returns leave it
// empty because the reset comes first and the id is stored only after the header checks.
std::string SoundKitBank::read(u8 const* bytes, u64 size)
{
    *this = SoundKitBank();
    if (size < kHeaderBytes)
        return "shorter than the bank header";
    if (soundKitBankGet32(bytes) != kSoundKitBankMagic)
        return "not a sound bank";
    if (soundKitBankGet32(bytes + 4) != kVersion)
        return "bank version " + std::to_string(soundKitBankGet32(bytes + 4)) + " is not 1";
    u32 chunks = soundKitBankGet32(bytes + 12);
    if (chunks > kMaxChunks)
        return "chunk count " + std::to_string(chunks) + " above 4096";
    id = soundKitBankGet32(bytes + 8);
    u64 offset = kHeaderBytes;
    std::string error;
    for (u32 i = 0; i < chunks && error.empty(); ++i)
    {
        // The offset never exceeds the size here, since each accepted length was compared with
        // what was left; the unsigned subtraction cannot wrap. With 40 bytes and an offset of 16,
        // 24 remain, so after the 8 bytes of kind and length a body may have at most 16.
        if (size - offset < 8)
        {
            error = "chunk " + std::to_string(i) + " starts past the end";
            break;
        }
        u32 kind = soundKitBankGet32(bytes + offset);
        u32 length = soundKitBankGet32(bytes + offset + 4);
        offset += 8;
        if (length > size - offset)
            error = "chunk " + std::to_string(i) + " (" + soundKitBankKindName(kind) + ") runs past the end";
        else
            error = readChunk(kind, bytes + offset, length);
        // After a length error this can move past the end, which is harmless because the loop
        // stops and the check below looks at error first.
        offset += length;
    }
    if (error.empty() && offset != size)
        error = std::to_string(size - offset) + " bytes after the last chunk";
    // References wait until every chunk is in, so an event may stand before the clip it plays.
    if (error.empty())
        error = checkReferences();
    // Drops the records stored before the failing chunk, so a caller never sees half a bank.
    if (!error.empty())
        *this = SoundKitBank();
    return error;
}

std::string SoundKitBank::readChunk(u32 kind, u8 const* bytes, u32 size)
{
    switch (kind)
    {
    case kSoundKitBankEvent:
        return readEvent(bytes, size);
    case kSoundKitBankClip:
        return readClip(bytes, size);
    case kSoundKitBankAttenuation:
        return readAttenuation(bytes, size);
    case kSoundKitBankRTPC:
        return readRTPCCurve(bytes, size);
    case kSoundKitBankEnvironment:
        return readEnvironment(bytes, size);
    case kSoundKitBankContainer:
        return readContainer(bytes, size);
    default:
        // An unknown kind fails the whole bank rather than being skipped. A new kind needs a case
        // here, a loop in write and a share in its chunk count.
        return "unknown chunk kind " + soundKitBankKindName(kind);
    }
}

// Stores the event only after all of its actions pass. The body is the id and the action count,
// then the action records.
std::string SoundKitBank::readEvent(u8 const* bytes, u32 size)
{
    if (size < 8)
        return "event chunk shorter than its header";
    SoundKitEvent event;
    event.id = soundKitBankGet32(bytes);
    u32 count = soundKitBankGet32(bytes + 4);
    std::string name = "event " + std::to_string(event.id);
    if (event.id == 0 || soundKitBankHasId(events, event.id))
        return name + ": id 0 or given twice";
    if (count == 0 || count > kMaxActions)
        return name + ": action count " + std::to_string(count) + " outside 1 to 64";
    // The length must match exactly, which keeps the record reads below inside the chunk: 3
    // actions need 8 + 48 = 56 bytes.
    if (u64(size) != 8 + u64(count) * kSoundKitBankActionBytes)
        return name + ": chunk length does not match its " + std::to_string(count) + " actions";
    for (u32 i = 0; i < count; ++i)
    {
        u8 const* record = bytes + 8 + i * kSoundKitBankActionBytes;
        u8 kind = record[0];
        // Only a Play action may set the flag byte, which chooses the system bus; for other kinds
        // it must be 0.
        u8 const maxFlags = kind == u8(SoundKitActionKind::Play) ? 1 : 0;
        // The range test relies on the action kinds being numbered without gaps from Play to
        // PostEvent. A kind added after PostEvent is refused until this bound moves.
        if (kind < u8(SoundKitActionKind::Play) || kind > u8(SoundKitActionKind::PostEvent) ||
            record[1] > maxFlags || record[2] != 0 || record[3] != 0)
            return name + ": action " + std::to_string(i) + " has unknown kind " + std::to_string(kind);
        SoundKitAction action{SoundKitActionKind(kind), soundKitBankGet32(record + 4),
                              soundKitBankGet32(record + 8), soundKitBankGet32(record + 12), record[1] == 1};
        if (action.delayMs > kMaxDelayMs)
            return name + ": action " + std::to_string(i) + " delay above a minute";
        // The meaning of the argument depends on the kind: here it holds the bits of a float,
        // while for Play it is an attenuation id.
        if (action.kind == SoundKitActionKind::SetRTPC && !std::isfinite(std::bit_cast<f32>(action.argument)))
            return name + ": action " + std::to_string(i) +
                   " sets a game parameter to a value that is not finite";
        event.actions.push_back(action);
    }
    events.push_back(std::move(event));
    return {};
}

// Keeps both the encoded file and its decoded samples. The file bytes are what write puts out
// again, so a clip is not re-encoded on the way.
std::string SoundKitBank::readClip(u8 const* bytes, u32 size)
{
    if (size < 8)
        return "clip chunk shorter than its header";
    SoundKitClip clip;
    clip.id = soundKitBankGet32(bytes);
    clip.volumeDb = soundKitBankGetFloat(bytes + 4);
    std::string name = "clip " + std::to_string(clip.id);
    if (clip.id == 0 || soundKitBankHasId(clips, clip.id))
        return name + ": id 0 or given twice";
    // The finite test is needed because NaN would pass both comparisons.
    if (!std::isfinite(clip.volumeDb) || clip.volumeDb < -96.0f || clip.volumeDb > 24.0f)
        return name + ": volume outside -96 to 24 dB";
    // A chunk of exactly 8 bytes gives an empty file, which decode refuses.
    clip.file.assign(bytes + 8, bytes + size);
    std::string error = SoundKitAudioFile::decode(clip.file.data(), clip.file.size(), clip.pcm);
    if (!error.empty())
        return name + ": " + error;
    clips.push_back(std::move(clip));
    return {};
}

std::string SoundKitBank::readAttenuation(u8 const* bytes, u32 size)
{
    if (size < 8)
        return "attenuation chunk shorter than its header";
    SoundKitAttenuation curve;
    curve.id = soundKitBankGet32(bytes);
    u32 count = soundKitBankGet32(bytes + 4);
    std::string name = "attenuation " + std::to_string(curve.id);
    if (curve.id == 0 || soundKitBankHasId(attenuations, curve.id))
        return name + ": id 0 or given twice";
    // Two points need 8 + 16 = 24 bytes. Requiring at least one point also lets the code below use
    // front.
    if (count == 0 || count > kMaxPoints || u64(size) != 8 + u64(count) * 8)
        return name + ": point count " + std::to_string(count) + " outside 1 to 32 or not the chunk's length";
    // The lower bound is minus infinity, so a curve may fall to any finite gain but not rise above
    // 24 dB.
    std::string error = readPoints(bytes + 8, count, curve, -HUGE_VALF, 24.0f);
    // Distances ascend, so testing the first covers them all.
    if (error.empty() && curve.points.front().distance < 0.0f)
        error = "negative distance";
    if (!error.empty())
        return name + ": " + error;
    attenuations.push_back(std::move(curve));
    return {};
}

// The body is the parameter, its default value, the point count, the points and finally the
// target. The 12 bytes tested first are just enough to read the count; the exact length check must
// come before the target is read.
std::string SoundKitBank::readRTPCCurve(u8 const* bytes, u32 size)
{
    if (size < 12)
        return "game parameter chunk shorter than its header";
    SoundKitRTPCCurve curve;
    curve.parameter = soundKitBankGet32(bytes);
    curve.defaultValue = soundKitBankGetFloat(bytes + 4);
    u32 count = soundKitBankGet32(bytes + 8);
    std::string name = "game parameter " + std::to_string(curve.parameter);
    // The 16 is the 12 bytes ahead of the points plus the 4 of the target behind them. Two points
    // make 32 bytes, with the target at offset 28.
    if (count == 0 || count > kMaxPoints || u64(size) != 16 + u64(count) * 8)
        return name + ": point count " + std::to_string(count) + " outside 1 to 32 or not the chunk's length";
    u32 const target = soundKitBankGet32(bytes + 12 + count * 8);
    // The value is unsigned, so only the upper end needs a test; LowPass has to remain the highest
    // target.
    if (target > u32(SoundKitRTPCTarget::LowPass))
        return name + ": unknown target " + std::to_string(target);
    curve.target = SoundKitRTPCTarget(target);
    // A parameter may have several curves, but only one for each target, so the search compares
    // both fields instead of using soundKitBankHasId.
    bool taken = std::any_of(rtpcCurves.begin(), rtpcCurves.end(),
                             [&](SoundKitRTPCCurve const& c)
                             { return c.parameter == curve.parameter && c.target == curve.target; });
    if (curve.parameter == 0 || taken)
        return name + ": id 0 or given twice for its target";
    if (!std::isfinite(curve.defaultValue))
        return name + ": default value not finite";
    // The attenuation type is reused for the curve: a point's distance holds the parameter value
    // and its gainDb the result for the target. Unlike a real distance, the parameter value may be
    // negative.
    curve.gain.id = curve.parameter;
    // The allowed results depend on the target: -2400 to 2400 for pitch, 0 to 100 for low-pass,
    // and for the rest any finite value up to 24.
    auto const [low, high] = curve.target == SoundKitRTPCTarget::Pitch     ? std::pair{-2400.0f, 2400.0f}
                             : curve.target == SoundKitRTPCTarget::LowPass ? std::pair{0.0f, 100.0f}
                                                                           : std::pair{-HUGE_VALF, 24.0f};
    std::string error = readPoints(bytes + 12, count, curve.gain, low, high);
    if (!error.empty())
        return name + ": " + error;
    rtpcCurves.push_back(std::move(curve));
    return {};
}

std::string SoundKitBank::readEnvironment(u8 const* bytes, u32 size)
{
    // The body has a fixed size, so this one test covers all four reads.
    if (size != 16)
        return "environment chunk not 16 bytes long";
    SoundKitEnvironment environment{soundKitBankGet32(bytes), soundKitBankGetFloat(bytes + 4),
                                    soundKitBankGetFloat(bytes + 8), soundKitBankGetFloat(bytes + 12)};
    std::string name = "environment " + std::to_string(environment.id);
    if (environment.id == 0 || soundKitBankHasId(environments, environment.id))
        return name + ": id 0 or given twice";
    // Written so that NaN fails every range.
    if (!(environment.decaySeconds >= 0.1f && environment.decaySeconds <= 20.0f) ||
        !(environment.gainDb >= -96.0f && environment.gainDb <= 0.0f) ||
        !(environment.highRatio >= 0.1f && environment.highRatio <= 2.0f))
        return name + ": decay outside 0.1 to 20 s, gain outside -96 to 0 dB or high ratio outside 0.1 to 2";
    environments.push_back(environment);
    return {};
}

// The clips named by the entries are not looked up here, since their chunks may come later;
// checkReferences does that.
std::string SoundKitBank::readContainer(u8 const* bytes, u32 size)
{
    if (size < 16)
        return "container chunk shorter than its header";
    SoundKitContainer container;
    container.id = soundKitBankGet32(bytes);
    u32 const kind = soundKitBankGet32(bytes + 4);
    container.switchGroup = soundKitBankGet32(bytes + 8);
    u32 const count = soundKitBankGet32(bytes + 12);
    std::string name = "container " + std::to_string(container.id);
    if (container.id == 0 || soundKitBankHasId(containers, container.id))
        return name + ": id 0 or given twice";
    if (kind < u32(SoundKitContainerKind::Random) || kind > u32(SoundKitContainerKind::Music))
        return name + ": unknown kind " + std::to_string(kind);
    container.kind = SoundKitContainerKind(kind);
    // The switch group must be nonzero exactly when the container picks by state, so either
    // mismatch is refused.
    if (container.picksByState() != (container.switchGroup != 0))
        return name +
               ": a switch group on a container that is no switch or music container, or none on one that is";
    if (count == 0 || count > kMaxEntries || u64(size) != 16 + u64(count) * 8)
        return name + ": entry count " + std::to_string(count) + " outside 1 to 64 or not the chunk's length";
    // Each entry is a clip id followed by a switch state. The length check above keeps the last
    // pair inside the chunk.
    for (u32 i = 0; i < count; ++i)
        container.entries.push_back(
            {soundKitBankGet32(bytes + 16 + i * 8), soundKitBankGet32(bytes + 20 + i * 8)});
    containers.push_back(std::move(container));
    return {};
}

// Appends the points to a curve, for both attenuations and game parameters. The caller must
// already have matched the count to the chunk length, as no size is passed in. The low and high
// limits apply to a point's second value and are inclusive.
std::string SoundKitBank::readPoints(u8 const* bytes, u32 count, SoundKitAttenuation& curve, f32 low,
                                     f32 high)
{
    for (u32 i = 0; i < count; ++i)
    {
        SoundKitAttenuationPoint point{soundKitBankGetFloat(bytes + i * 8),
                                       soundKitBankGetFloat(bytes + 4 + i * 8)};
        // Equal distances are allowed, which is how a curve makes a step. The first point has no
        // predecessor and needs the separate finite test to catch NaN.
        bool ascending = curve.points.empty() || point.distance >= curve.points.back().distance;
        if (!std::isfinite(point.distance) || !ascending || !std::isfinite(point.gainDb))
            return "point " + std::to_string(i) + " out of order or not finite";
        if (point.gainDb < low || point.gainDb > high)
            return "point " + std::to_string(i) + ": a value outside its target's range";
        curve.points.push_back(point);
    }
    return {};
}

std::string SoundKitBank::checkReferences() const
{
    for (SoundKitContainer const& container : containers)
    {
        // A Play action names a clip or a container by the same field, so an id shared by both
        // would be ambiguous.
        if (findClip(container.id) != nullptr)
            return "container " + std::to_string(container.id) + " has a clip's id";
        for (SoundKitContainerEntry const& entry : container.entries)
            if (findClip(entry.clip) == nullptr)
                return "container " + std::to_string(container.id) + " holds clip " +
                       std::to_string(entry.clip) + ", which the bank does not hold";
    }
    for (SoundKitEvent const& event : events)
        for (SoundKitAction const& action : event.actions)
        {
            // Targets of the other action kinds are not checked against this bank.
            if (action.kind != SoundKitActionKind::Play)
                continue;
            if (findClip(action.target) == nullptr && findContainer(action.target) == nullptr)
                return "event " + std::to_string(event.id) + " plays clip " + std::to_string(action.target) +
                       ", which the bank does not hold";
            // An argument of 0 means that the Play action uses no attenuation.
            if (action.argument != 0 && findAttenuation(action.argument) == nullptr)
                return "event " + std::to_string(event.id) + " names attenuation " +
                       std::to_string(action.argument) + ", which the bank does not hold";
        }
    return {};
}

// Writes the layout that read accepts, with records used by events placed ahead of them, though
// read does not depend on that order. The records are not validated here, so a bank filled in by
// code meets the limits only when it is read back.
std::vector<u8> SoundKitBank::write() const
{
    std::vector<u8> out;
    soundKitBankPut32(out, kSoundKitBankMagic);
    soundKitBankPut32(out, kVersion);
    soundKitBankPut32(out, id);
    // This must equal the number of chunks written below: too few leaves bytes after the last
    // chunk and too many runs past the end, and read refuses both.
    soundKitBankPut32(out, u32(clips.size() + events.size() + attenuations.size() + rtpcCurves.size() +
                               environments.size() + containers.size()));
    for (SoundKitEnvironment const& environment : environments)
    {
        soundKitBankPut32(out, kSoundKitBankEnvironment);
        // A chunk's length counts only its body, not the 8 bytes of kind and length.
        soundKitBankPut32(out, 16);
        soundKitBankPut32(out, environment.id);
        soundKitBankPutFloat(out, environment.decaySeconds);
        soundKitBankPutFloat(out, environment.gainDb);
        soundKitBankPutFloat(out, environment.highRatio);
    }
    for (SoundKitRTPCCurve const& curve : rtpcCurves)
    {
        soundKitBankPut32(out, kSoundKitBankRTPC);
        soundKitBankPut32(out, u32(16 + curve.gain.points.size() * 8));
        soundKitBankPut32(out, curve.parameter);
        soundKitBankPutFloat(out, curve.defaultValue);
        soundKitBankPut32(out, u32(curve.gain.points.size()));
        for (SoundKitAttenuationPoint const& point : curve.gain.points)
        {
            soundKitBankPutFloat(out, point.distance);
            soundKitBankPutFloat(out, point.gainDb);
        }
        // The target follows the points, where readRTPCCurve looks for it.
        soundKitBankPut32(out, u32(curve.target));
    }
    for (SoundKitAttenuation const& curve : attenuations)
    {
        soundKitBankPut32(out, kSoundKitBankAttenuation);
        soundKitBankPut32(out, u32(8 + curve.points.size() * 8));
        soundKitBankPut32(out, curve.id);
        soundKitBankPut32(out, u32(curve.points.size()));
        for (SoundKitAttenuationPoint const& point : curve.points)
        {
            soundKitBankPutFloat(out, point.distance);
            soundKitBankPutFloat(out, point.gainDb);
        }
    }
    for (SoundKitClip const& clip : clips)
    {
        soundKitBankPut32(out, kSoundKitBankClip);
        // Only the encoded file is written; the decoded samples are rebuilt when the bank is read.
        soundKitBankPut32(out, u32(8 + clip.file.size()));
        soundKitBankPut32(out, clip.id);
        soundKitBankPutFloat(out, clip.volumeDb);
        out.insert(out.end(), clip.file.begin(), clip.file.end());
    }
    for (SoundKitContainer const& container : containers)
    {
        soundKitBankPut32(out, kSoundKitBankContainer);
        soundKitBankPut32(out, u32(16 + container.entries.size() * 8));
        soundKitBankPut32(out, container.id);
        soundKitBankPut32(out, u32(container.kind));
        soundKitBankPut32(out, container.switchGroup);
        soundKitBankPut32(out, u32(container.entries.size()));
        for (SoundKitContainerEntry const& entry : container.entries)
        {
            soundKitBankPut32(out, entry.clip);
            soundKitBankPut32(out, entry.switchState);
        }
    }
    for (SoundKitEvent const& event : events)
    {
        soundKitBankPut32(out, kSoundKitBankEvent);
        soundKitBankPut32(out, u32(8 + event.actions.size() * kSoundKitBankActionBytes));
        soundKitBankPut32(out, event.id);
        soundKitBankPut32(out, u32(event.actions.size()));
        for (SoundKitAction const& action : event.actions)
        {
            // Written big-endian, the top byte becomes the record's kind byte and the next its
            // flag byte, leaving the other two zero as readEvent demands. A kind of 3 without the
            // flag is 0x03000000.
            soundKitBankPut32(out, u32(action.kind) << 24 | (action.systemBus ? 1u << 16 : 0u));
            soundKitBankPut32(out, action.target);
            soundKitBankPut32(out, action.argument);
            soundKitBankPut32(out, action.delayMs);
        }
    }
    return out;
}

// Like the other lookups below, this scans the list from the front and returns null for an id the
// bank does not hold.
SoundKitClip const* SoundKitBank::findClip(u32 clipId) const
{
    return soundKitBankFind(clips, clipId);
}

SoundKitEvent const* SoundKitBank::findEvent(u32 eventId) const
{
    return soundKitBankFind(events, eventId);
}

SoundKitAttenuation const* SoundKitBank::findAttenuation(u32 attenuationId) const
{
    return soundKitBankFind(attenuations, attenuationId);
}

SoundKitEnvironment const* SoundKitBank::findEnvironment(u32 environmentId) const
{
    return soundKitBankFind(environments, environmentId);
}

// A Play target may name a container instead of a clip, so resolving one takes both this and
// findClip.
SoundKitContainer const* SoundKitBank::findContainer(u32 containerId) const
{
    return soundKitBankFind(containers, containerId);
}
