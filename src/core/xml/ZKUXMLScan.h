#pragma once

#include <emmintrin.h>

#include <cstdint>

// The reader's scans over zero-terminated text, sixteen bytes at a time. No load reaches into a
// page that the text does not (a load either stays inside the text's page or starts at a 16-byte
// boundary): bytes before the start and after the terminator may be read, and are never used. Such reads lie
// outside the text's block for the address checker, which therefore leaves these scans alone.
class ZKUXMLScan
{
public:
    // The first terminator, "&" or zero byte at or after text. When fewer than seventeen bytes
    // lie before it, key is set to them as firstBytes gives them, mostly from the scan's own load;
    // otherwise to zeros.
    [[gnu::no_sanitize_address]] static char const* toValueEnd(char const* text, char terminator,
                                                               __m128i& key)
    {
        // The attribute's usual quote is a constant, not a byte spread over a register.
        __m128i const quote = terminator == '"' ? _mm_set1_epi8('"') : _mm_set1_epi8(terminator);
        __m128i const ampersand = _mm_set1_epi8('&');
        return scan(
            text,
            [quote, ampersand](__m128i bytes)
            {
                __m128i const stops =
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, ampersand));
                return _mm_movemask_epi8(_mm_or_si128(stops, _mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
            },
            key);
    }

    // The first "&", "<", ">", double quote, apostrophe or zero byte at or after text: where the
    // writer's plain run ends.
    [[gnu::no_sanitize_address]] static char const* toEscapeStop(char const* text)
    {
        __m128i key;
        return scan(text, escapeStops, key);
    }

    // True when the n bytes at text (n at most 16) hold none of toEscapeStop's stops, with bytes
    // set to the sixteen bytes from text; false also when those would reach into the next page.
    [[gnu::no_sanitize_address]] static bool isPlainShort(char const* text, unsigned long n, __m128i& bytes)
    {
        if (n > 16 || (reinterpret_cast<std::uintptr_t>(text) & (kPageSize - 1)) > kPageSize - 16)
        {
            return false;
        }
        bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(text));
        return (static_cast<unsigned int>(escapeStops(bytes)) & ((1u << n) - 1)) == 0;
    }

    // The first byte at or after text that is not a letter, a digit, "_", "-" or ":"; key as
    // toValueEnd sets it.
    [[gnu::no_sanitize_address]] static char const* toNameEnd(char const* text, __m128i& key)
    {
        return scan(
            text, [](__m128i bytes) { return ~nameBytes(bytes) & 0xFFFF; }, key);
    }

    // The length of the attribute at text (a name start) when it is written name="value" or
    // name='value' in at most sixteen bytes with no reference in its value, and zero otherwise.
    // For such an attribute, key is set to its bytes as firstBytes gives them and nameLength to
    // the length of its name.
    [[gnu::no_sanitize_address]] static unsigned long toShortAttributeEnd(char const* text, __m128i& key,
                                                                          unsigned long& nameLength)
    {
        if ((reinterpret_cast<std::uintptr_t>(text) & (kPageSize - 1)) > kPageSize - 16)
        {
            return 0;
        }
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(text));
        unsigned int const nameEnd =
            static_cast<unsigned int>(__builtin_ctz((~nameBytes(bytes) & 0xFFFF) | 0x10000));
        // The name, "=", two quotes: at most sixteen bytes.
        if (nameEnd > 13 || text[nameEnd] != '=' || (text[nameEnd + 1] != '"' && text[nameEnd + 1] != '\''))
        {
            return 0;
        }
        __m128i const quote = text[nameEnd + 1] == '"' ? _mm_set1_epi8('"') : _mm_set1_epi8('\'');
        __m128i const stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                                        _mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
        unsigned int const after = static_cast<unsigned int>(_mm_movemask_epi8(stops)) >> (nameEnd + 2);
        if (after == 0)
        {
            return 0;
        }
        unsigned long const close = nameEnd + 2 + static_cast<unsigned long>(__builtin_ctz(after));
        if (text[close] != text[nameEnd + 1])
        {
            return 0;
        }
        nameLength = nameEnd;
        key = _mm_and_si128(bytes, keep(close + 1));
        return close + 1;
    }

    // The sixteen bytes from text with those from the n-th on cleared (n at most 16); text need
    // not have sixteen bytes behind it.
    [[gnu::no_sanitize_address]] static __m128i firstBytes(char const* text, unsigned long n)
    {
        auto const address = reinterpret_cast<std::uintptr_t>(text);
        if ((address & (kPageSize - 1)) <= kPageSize - 16)
        {
            return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(text)), keep(n));
        }
        // The sixteen bytes would cross into the next page: the block ending at the text's end
        // stays in this page, and its bytes move down to the start.
        alignas(16) unsigned char bytes[32] = {};
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes),
                        _mm_loadu_si128(reinterpret_cast<__m128i const*>(text + n - 16)));
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(bytes + 16 - n)), keep(n));
    }

private:
    static constexpr std::uintptr_t kPageSize = 4096;

    // Ones in the first n bytes (n at most 16), zeros after.
    static __m128i keep(unsigned long n)
    {
        static constexpr unsigned char kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        return _mm_loadu_si128(reinterpret_cast<__m128i const*>(kKeep + 16 - n));
    }

    // A bit for each "&", "<", ">", double quote, apostrophe or zero byte.
    static int escapeStops(__m128i bytes)
    {
        __m128i const marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))));
        __m128i const rest = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')),
                                          _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
        return _mm_movemask_epi8(_mm_or_si128(marks, rest));
    }

    // A bit for each byte that may stand in a name.
    static int nameBytes(__m128i bytes)
    {
        // Adding moves a range of 26 or 10 values to the bottom of the signed bytes, where one
        // comparison finds it; letters are folded to lower case first.
        __m128i const lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        __m128i const letter =
            _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(static_cast<char>(0x80 - 'a'))),
                           _mm_set1_epi8(static_cast<char>(0x80 + 26)));
        __m128i const digit =
            _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                           _mm_set1_epi8(static_cast<char>(0x80 + 10)));
        __m128i const marks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')),
                                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))));
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), marks));
    }

    // The first byte at or after text whose bit stops gives, and key as toValueEnd sets it. The
    // sixteen bytes from text come first, so that a short name or value is found by one look
    // whatever its alignment; further blocks from the next 16-byte boundary on.
    template <class Stops>
    [[gnu::no_sanitize_address]] static char const* scan(char const* text, Stops stops, __m128i& key)
    {
        auto const address = reinterpret_cast<std::uintptr_t>(text);
        std::uintptr_t block = address & ~std::uintptr_t{15};
        unsigned int found;
        if ((address & (kPageSize - 1)) <= kPageSize - 16)
        {
            __m128i const first = _mm_loadu_si128(reinterpret_cast<__m128i const*>(text));
            found = static_cast<unsigned int>(stops(first));
            if (found != 0)
            {
                unsigned long const n = static_cast<unsigned long>(__builtin_ctz(found));
                key = _mm_and_si128(first, keep(n));
                return text + n;
            }
        }
        else
        {
            found = static_cast<unsigned int>(stops(load(block))) >> (address & 15);
        }
        unsigned long n;
        if (found != 0)
        {
            n = static_cast<unsigned long>(__builtin_ctz(found));
        }
        else
        {
            do
            {
                block += 16;
                found = static_cast<unsigned int>(stops(load(block)));
            } while (found == 0);
            n = (block - address) + static_cast<unsigned long>(__builtin_ctz(found));
        }
        key = n <= 16 ? firstBytes(text, n) : _mm_setzero_si128();
        return text + n;
    }

    [[gnu::no_sanitize_address]] static __m128i load(std::uintptr_t block)
    {
        return _mm_load_si128(reinterpret_cast<__m128i const*>(block));
    }
};
