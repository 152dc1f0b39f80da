/*
 * Converts the 32-byte big-endian movie header to a BinkMovieHeader and back. The reader checks in
 * order of dependence: length, magic, version, the field ranges, and last the file size that the
 * fields imply. The first failed check ends it with a short reason, and null means the movie
 * passed. The writer checks nothing and uses the same offsets, so a layout change has to be made
 * in both functions.
 */
#include "videokit/BinkMovieFormat.h"

#include "console/ConsoleBigEndian.h"

#include <cstring>

namespace
{
constexpr char kMagic[4] = {'Z', 'K', 'M', 'V'};
// Disc reads take signed 32-bit offsets.
constexpr u64 kMaxFileBytes = 0x7FFFFFFF;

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
    // Channels and rate are zero together or set together: 0 channels at 48000 is refused, and so
    // is 2 channels at rate 0. A silent movie may not claim samples either.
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
    // This has to come first, as the reads below reach up to byte 31.
    if (fileSize < BinkMovieHeader::kBytes)
    {
        return "shorter than its header";
    }
    if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
    {
        return "not a movie file";
    }
    if (ConsoleBigEndian::read32(bytes + 4) != BinkMovieHeader::kVersion)
    {
        return "unknown version";
    }
    // The caller's header is filled before its ranges are checked, so after a non-null result its
    // fields may hold refused values.
    header.width = ConsoleBigEndian::read16(bytes + 8);
    header.height = ConsoleBigEndian::read16(bytes + 10);
    header.frames = ConsoleBigEndian::read32(bytes + 12);
    header.rateNumerator = ConsoleBigEndian::read32(bytes + 16);
    header.rateDenominator = ConsoleBigEndian::read32(bytes + 20);
    header.pcmRate = ConsoleBigEndian::read32(bytes + 24);
    header.channels = ConsoleBigEndian::read16(bytes + 28);
    header.samplesPerFrame = ConsoleBigEndian::read16(bytes + 30);
    if (char const* reason = checkFields(header))
    {
        return reason;
    }
    // Within the limits above the product stays far below 2^64.
    u64 const expected = BinkMovieHeader::kBytes + header.frameBytes() * header.frames;
    // The size must match exactly: a silent 2 by 2 movie of 3 frames takes 32 + 12 * 3 = 68 bytes,
    // and 67 or 69 are refused.
    if (fileSize > kMaxFileBytes || expected != fileSize)
    {
        return "frames do not match the file size";
    }
    return nullptr;
}

void binkWriteMovieHeader(BinkMovieHeader const& header, u8* bytes)
{
    std::memcpy(bytes, kMagic, sizeof kMagic);
    ConsoleBigEndian::write32(bytes + 4, BinkMovieHeader::kVersion);
    ConsoleBigEndian::write16(bytes + 8, header.width);
    ConsoleBigEndian::write16(bytes + 10, header.height);
    ConsoleBigEndian::write32(bytes + 12, header.frames);
    ConsoleBigEndian::write32(bytes + 16, header.rateNumerator);
    ConsoleBigEndian::write32(bytes + 20, header.rateDenominator);
    ConsoleBigEndian::write32(bytes + 24, header.pcmRate);
    ConsoleBigEndian::write16(bytes + 28, header.channels);
    ConsoleBigEndian::write16(bytes + 30, header.samplesPerFrame);
}
