/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, stopping at the first malformed
 * sequence or when the buffer is full. Both directions share one contract: the lengths come in as
 * limits and go out as the amounts consumed and produced, counted in bytes for UTF-8 and in 16-bit
 * units for UTF-16. With a null dst nothing is stored and the capacity is ignored, so a first call
 * can measure the space a second one needs.
 */
#include "console/ENC.h"

namespace
{
// Excludes the terminator, so a negative source length leaves the output without one; the caller
// must add it.
s32 lengthOf(u8 const* text)
{
    s32 n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

s32 lengthOf(char16_t const* text)
{
    s32 n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Decodes one code point; returns the bytes used, or 0 for a malformed or truncated sequence.
s32 decodeUtf8(u8 const* s, s32 available, u32& codePoint)
{
    u8 const lead = s[0];
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    s32 length = 0;
    u32 minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        // The smallest code point that needs this many bytes. The check at the end uses it to
        // reject longer spellings, such as C0 80 for 0.
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return 0;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the input
    // is never read past.
    if (available < length)
    {
        return 0;
    }
    for (s32 i = 1; i < length; ++i)
    {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (s[i] & 0x3F);
    }
    // Surrogates are halves of UTF-16 pairs and not characters, so their UTF-8 forms are refused
    // as well.
    bool const surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return (codePoint < minimum || codePoint > 0x10FFFF || surrogate) ? 0 : length;
}
} // namespace

ENCResult ENCConvertStringUtf8ToUtf16(char16_t* dst, s32* dstLength, u8 const* src, s32* srcLength)
{
    if (src == nullptr || srcLength == nullptr || dstLength == nullptr)
    {
        return ENC_ERR_INVALID_PARAM;
    }
    // With an explicit length a zero is converted like any other character and does not end the
    // text.
    s32 const total = *srcLength < 0 ? lengthOf(src) : *srcLength;
    s32 const capacity = *dstLength;
    s32 read = 0;
    s32 written = 0;
    ENCResult result = ENC_OK;
    while (read < total)
    {
        u32 codePoint = 0;
        s32 const used = decodeUtf8(src + read, total - read, codePoint);
        if (used == 0)
        {
            result = ENC_ERR_NO_MAP_RULE;
            break;
        }
        s32 const units = codePoint >= 0x10000 ? 2 : 1;
        if (dst != nullptr)
        {
            // Tested for the whole code point, so a surrogate pair is never split by a full
            // buffer.
            if (written + units > capacity)
            {
                result = ENC_ERR_NO_BUF_LEFT;
                break;
            }
            if (units == 2)
            {
                // The 20 bits above 0x10000 are split in two: 0x1F600 leaves 0xF600, which gives
                // D83D and DE00.
                dst[written] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
                dst[written + 1] = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            }
            else
            {
                dst[written] = static_cast<char16_t>(codePoint);
            }
        }
        // Both counts advance only after a complete character, so on an error they tell where the
        // conversion stopped and how much of dst is filled.
        written += units;
        read += used;
    }
    *srcLength = read;
    *dstLength = written;
    return result;
}

ENCResult ENCConvertStringUtf16ToUtf8(u8* dst, s32* dstLength, char16_t const* src, s32* srcLength)
{
    if (src == nullptr || srcLength == nullptr || dstLength == nullptr)
    {
        return ENC_ERR_INVALID_PARAM;
    }
    s32 const total = *srcLength < 0 ? lengthOf(src) : *srcLength;
    s32 const capacity = *dstLength;
    s32 read = 0;
    s32 written = 0;
    ENCResult result = ENC_OK;
    while (read < total)
    {
        u32 codePoint = src[read];
        s32 used = 1;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF)
        {
            // A high surrogate needs a low one right after it. One at the very end of the input
            // also fails, so text converted in pieces must not be cut inside a pair.
            if (read + 1 >= total || src[read + 1] < 0xDC00 || src[read + 1] > 0xDFFF)
            {
                result = ENC_ERR_NO_MAP_RULE;
                break;
            }
            // Undoes the split: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (src[read + 1] - 0xDC00);
            used = 2;
        }
        else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
        {
            // A low surrogate reached here has no high one before it, since a valid pair is
            // consumed in one step.
            result = ENC_ERR_NO_MAP_RULE;
            break;
        }
        // The character is built here first, so its size is known before dst is touched and
        // measuring takes the same path as writing.
        u8 bytes[4];
        s32 count = 0;
        if (codePoint < 0x80)
        {
            bytes[count++] = static_cast<u8>(codePoint);
        }
        else if (codePoint < 0x800)
        {
            bytes[count++] = static_cast<u8>(0xC0 | (codePoint >> 6));
            bytes[count++] = static_cast<u8>(0x80 | (codePoint & 0x3F));
        }
        else if (codePoint < 0x10000)
        {
            // Four, six and six bits: 0x20AC becomes E2 82 AC.
            bytes[count++] = static_cast<u8>(0xE0 | (codePoint >> 12));
            bytes[count++] = static_cast<u8>(0x80 | ((codePoint >> 6) & 0x3F));
            bytes[count++] = static_cast<u8>(0x80 | (codePoint & 0x3F));
        }
        else
        {
            bytes[count++] = static_cast<u8>(0xF0 | (codePoint >> 18));
            bytes[count++] = static_cast<u8>(0x80 | ((codePoint >> 12) & 0x3F));
            bytes[count++] = static_cast<u8>(0x80 | ((codePoint >> 6) & 0x3F));
            bytes[count++] = static_cast<u8>(0x80 | (codePoint & 0x3F));
        }
        if (dst != nullptr)
        {
            // A character that does not fit whole is left out entirely, so dst ends on a character
            // boundary.
            if (written + count > capacity)
            {
                result = ENC_ERR_NO_BUF_LEFT;
                break;
            }
            for (s32 i = 0; i < count; ++i)
                dst[written + i] = bytes[i];
        }
        written += count;
        read += used;
    }
    *srcLength = read;
    *dstLength = written;
    return result;
}
