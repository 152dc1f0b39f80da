#include "videokit/BinkMovieFormat.h"

#include <cstring>

namespace
{
constexpr char kMagic[4] = {'Z', 'K', 'M', 'V'};
// Disc reads take signed 32-bit offsets.
constexpr u64 kMaxFileBytes = 0x7FFFFFFF;

u16 readU16(u8 const* p)
{
    return static_cast<u16>(p[0] << 8 | p[1]);
}

u32 readU32(u8 const* p)
{
    return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3];
}

void writeU16(u8* p, u16 value)
{
    p[0] = static_cast<u8>(value >> 8);
    p[1] = static_cast<u8>(value);
}

void writeU32(u8* p, u32 value)
{
    writeU16(p, static_cast<u16>(value >> 16));
    writeU16(p + 2, static_cast<u16>(value));
}

char const* checkFields(BinkMovieHeader const& h)
{
    if (h.width == 0 || h.height == 0 || h.width > BinkMovieHeader::kMaxSide ||
        h.height > BinkMovieHeader::kMaxSide)
    {
        return "picture size out of range";
    }
    if (h.frames == 0 || h.frames > BinkMovieHeader::kMaxFrames)
    {
        return "frame count out of range";
    }
    if (h.rateNumerator == 0 || h.rateDenominator == 0 || h.rateNumerator > 0xFFFF ||
        h.rateDenominator > 0xFFFF)
    {
        return "frame rate out of range";
    }
    if (h.channels > BinkMovieHeader::kMaxChannels || h.pcmRate > BinkMovieHeader::kMaxPCMRate ||
        (h.channels == 0) != (h.pcmRate == 0) || (h.channels == 0 && h.samplesPerFrame != 0))
    {
        return "sound format out of range";
    }
    return nullptr;
}
} // namespace

char const* binkReadMovieHeader(u8 const* bytes, u64 fileSize, BinkMovieHeader& header)
{
    if (fileSize < BinkMovieHeader::kBytes)
    {
        return "shorter than its header";
    }
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
    {
        return "not a movie file";
    }
    if (readU32(bytes + 4) != BinkMovieHeader::kVersion)
    {
        return "unknown version";
    }
    header.width = readU16(bytes + 8);
    header.height = readU16(bytes + 10);
    header.frames = readU32(bytes + 12);
    header.rateNumerator = readU32(bytes + 16);
    header.rateDenominator = readU32(bytes + 20);
    header.pcmRate = readU32(bytes + 24);
    header.channels = readU16(bytes + 28);
    header.samplesPerFrame = readU16(bytes + 30);
    if (char const* reason = checkFields(header))
    {
        return reason;
    }
    // Within the limits above the product stays far below 2^64.
    u64 const expected = BinkMovieHeader::kBytes + header.frameBytes() * header.frames;
    if (fileSize > kMaxFileBytes || expected != fileSize)
    {
        return "frames do not match the file size";
    }
    return nullptr;
}

void binkWriteMovieHeader(BinkMovieHeader const& header, u8* bytes)
{
    std::memcpy(bytes, kMagic, sizeof kMagic);
    writeU32(bytes + 4, BinkMovieHeader::kVersion);
    writeU16(bytes + 8, header.width);
    writeU16(bytes + 10, header.height);
    writeU32(bytes + 12, header.frames);
    writeU32(bytes + 16, header.rateNumerator);
    writeU32(bytes + 20, header.rateDenominator);
    writeU32(bytes + 24, header.pcmRate);
    writeU16(bytes + 28, header.channels);
    writeU16(bytes + 30, header.samplesPerFrame);
}
