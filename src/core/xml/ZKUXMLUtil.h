#pragma once

#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLScan.h"

#include <array>
#include <cstring>
#include <utility>

class IZKErrorHandler;
class IZKUSynchronousFile;

// The reader's and writer's shared pieces. The reader keeps its state here (a scratch buffer, the
// first fault of the current parse), so it runs on one thread and is not re-entrant.
class ZKUXMLUtil
{
public:
    enum ZKUXMLDocType
    {
        kDocTypeStandard = 0,
        // Apostrophes are written as they are.
        kDocTypeApostrophes = 1,
    };

    // When false, indent writes nothing.
    static bool sAllowIndentsInXML;

    // Space, tab, line feed, vertical tab, form feed, carriage return.
    static bool isWhiteSpace(char c) { return (kCharTable[static_cast<unsigned char>(c)] & kSpace) != 0; }
    // A name starts with an ASCII letter or "_" and goes on with letters, digits, "_", "-", ":",
    // decided by byte value alone, so that no locale makes bytes 128-255 letters.
    static bool isNameStart(char c) { return (kCharTable[static_cast<unsigned char>(c)] & kNameStart) != 0; }
    static bool isNameChar(char c) { return (kCharTable[static_cast<unsigned char>(c)] & kNameChar) != 0; }
    // Null stays null; otherwise the first character that is not white space (maybe the end).
    static char const* skipWhiteSpace(char const* text)
    {
        if (text == nullptr)
        {
            return nullptr;
        }
        while (isWhiteSpace(*text))
        {
            ++text;
        }
        return text;
    }
    // Whether text starts with the first n characters of prefix.
    static bool stringEqual(char const* text, char const* prefix, unsigned long n, bool ignoreCase);
    static bool stringEqual(char const* text, char const* prefix, bool ignoreCase);

    // The name at text into token; the position after it, or null (token empty) when text is not
    // at a name.
    [[gnu::always_inline]] static char const* readName(char const* text, ZKStringToken* token)
    {
        token->release();
        if (text == nullptr || !isNameStart(*text))
        {
            return nullptr;
        }
        __m128i key;
        char const* const end = ZKUXMLScan::toNameEnd(text, key);
        return internScanned(text, static_cast<unsigned long>(end - text), key, token) ? end : nullptr;
    }
    // Text up to terminator or the end into token, entities decoded; with condense, white space as
    // ZKUXMLText::read describes. Returns where it stopped (at the terminator or the end), or null
    // when no memory was left.
    [[gnu::always_inline]] static char const* readText(char const* text, ZKStringToken* token, bool condense,
                                                       char terminator)
    {
        token->release();
        if (text == nullptr)
        {
            return nullptr;
        }
        char const* p = text;
        if (!condense)
        {
            // Most values hold no reference: intern them straight from the text.
            __m128i key;
            p = ZKUXMLScan::toValueEnd(text, terminator, key);
            if (*p != '&')
            {
                return internScanned(text, static_cast<unsigned long>(p - text), key, token) ? p : fail(p);
            }
        }
        return readTextInStaticBuffer(text, p, token, condense, terminator);
    }
    // The attribute at text (a name start) when it is written name="value" in at most sixteen
    // bytes with no reference in its value: its name and value into the tokens, and the position
    // after it. Null for any other attribute, or when no memory was left: the caller then reads it
    // the long way. Whole attributes repeat in property files (type="float"), so recent ones are
    // kept at hand as texts are.
    [[gnu::always_inline]] static char const* readShortAttribute(char const* text, ZKStringToken* name,
                                                                 ZKStringToken* value);
    // Decodes the reference at text ("&" there) into the scratch buffer: the five named entities
    // and "&#x" with two hexadecimal digits (and the ";" after them, when there). Anything else
    // gives a plain "&". Returns the position after what was decoded.
    static char const* readEntityAppendStaticBuffer(char const* text);
    // Appends in to out with "&", "<", ">", double quotes and (in the standard save type)
    // apostrophes escaped; a reference starting "&#x" is copied as it is up to its ";". Zero bytes
    // are left out.
    static void writeString(ZKString const& in, ZKString* out);
    static void indent(IZKUSynchronousFile& file, int level);
    static void indent(ZKString& out, int level);
    // Every append of the writers: the string's buffer grows by doubling, so that writing a
    // document takes time in proportion to its size. The n bytes of text hold no zero byte; the
    // other forms end the text at its first.
    static void append(ZKString& out, char const* text, unsigned long n)
    {
        // Inline while the buffer has room, so that short literal pieces copy without a call.
        unsigned long const length = out.length();
        if (n < out.capacity() - length)
        {
            std::memcpy(out.data() + length, text, n);
            out.resize(length + n, true);
            return;
        }
        appendGrowing(out, text, n);
    }
    static void append(ZKString& out, char const* text) { append(out, text, std::strlen(text)); }
    static void append(ZKString& out, ZKString const& text);
    static void append(ZKString& out, char c) { append(out, &c, 1); }
    static void setSaveType(ZKUXMLDocType type) { sSaveType = type; }
    static ZKUXMLDocType getSaveType() { return sSaveType; }
    // Frees the scratch buffer and lets go of the recent tokens at shutdown.
    static void cleanupZKUXMLUtilStatics();

    // Interns n characters of text, none of them zero, into token ("" gives the null token); false
    // when no memory. Names and values repeat through a file: recent tokens are kept at hand, so
    // that most look-ups skip the intern table.
    static bool intern(char const* text, unsigned long n, ZKStringToken* token);
    // Records position as the fault of the current parse unless one is recorded; returns null, so
    // that a failing read can return it.
    static char const* fail(char const* position);
    // Forgets the recorded fault when a new parse starts.
    static void resetFailure() { spFailure = nullptr; }
    static char const* getFailure() { return spFailure; }
    // The end of the text being parsed when its length is known: CDATA sections may then hold
    // zero bytes. Null while the text ends at its first zero.
    static void setTextEnd(char const* end) { spTextEnd = end; }
    static char const* getTextEnd() { return spTextEnd; }
    // Where documents loaded from files report parse faults; none by default.
    static void setErrorHandler(IZKErrorHandler* handler) { spErrorHandler = handler; }
    static IZKErrorHandler* getErrorHandler() { return spErrorHandler; }

private:
    enum : unsigned char
    {
        kNameStart = 1,
        kNameChar = 2,
        kSpace = 4,
    };
    static constexpr std::array<unsigned char, 256> kCharTable = []
    {
        std::array<unsigned char, 256> table{};
        for (int c = 0; c < 256; ++c)
        {
            bool const letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            bool const digit = c >= '0' && c <= '9';
            table[c] = letter || c == '_'                     ? kNameStart | kNameChar
                       : digit || c == '-' || c == ':'        ? kNameChar
                       : c == ' ' || (c >= '\t' && c <= '\r') ? kSpace
                                                              : 0;
        }
        return table;
    }();

    // intern with the text's key as ZKUXMLScan::firstBytes gives it, when n is at most 16 (key
    // unused otherwise).
    static bool internScanned(char const* text, unsigned long n, __m128i key, ZKStringToken* token);
    // readShortAttribute's path for an attribute not at hand: interns its name and value apart,
    // then keeps it.
    [[gnu::noinline]] static bool readNewShortAttribute(char const* text, unsigned long nameLength,
                                                        unsigned long length, __m128i key,
                                                        ZKStringToken* name, ZKStringToken* value);
    // The intern table's record of the text; kept out of line, off the path of cached texts.
    [[gnu::noinline]] static bool internInTable(char const* text, unsigned long n, ZKStringToken* token);
    // readText's path for text with references or white space to condense: assembles it in the
    // scratch buffer from p on, text to p being plain.
    [[gnu::noinline]] static char const* readTextInStaticBuffer(char const* text, char const* p,
                                                                ZKStringToken* token, bool condense,
                                                                char terminator);
    // Appends n bytes to the scratch buffer, growing it by halves; on failure the buffer stays as
    // it was and sgTmpBufFailed is set.
    static void appendStaticBuffer(char const* text, unsigned long n);
    static void appendGrowing(ZKString& out, char const* text, unsigned long n);
    static void appendCharStaticBuffer(char c);

    // Texts of 1 to 16 characters, none of them zero, in 2^kRecentSetBits sets chosen by a hash
    // of the text. A text is its sixteen bytes with those past its end cleared: with no zero
    // among its characters, that tells every such text apart. A set is one cache line and holds
    // two texts, the newer first, so that a look-up reads one line and texts whose hashes meet do
    // not push each other out.
    static constexpr unsigned long kMaxRecentLength = 16;
    static constexpr int kRecentSetBits = 12;
    struct alignas(64) RecentSet
    {
        __m128i key[2];
        // Held, so that a cached text cannot die while it is cached.
        ZKStringToken token[2];
    };

    // Short attributes likewise, keyed by their whole text; a set holds two, the newer first.
    static constexpr int kRecentAttributeSetBits = 11;
    struct alignas(64) RecentAttributeSet
    {
        __m128i key[2];
        ZKStringToken name[2];
        ZKStringToken value[2];
    };
    // The set of a sixteen-byte key among 2^bits sets.
    static unsigned long recentSetIndex(__m128i key, int bits)
    {
        unsigned long long const head = static_cast<unsigned long long>(_mm_cvtsi128_si64(key));
        unsigned long long const tail =
            static_cast<unsigned long long>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
        return static_cast<unsigned long>(((head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full)) >>
                                          (64 - bits));
    }
    // Which of a set's two keys is key: 0 or 1, or -1 for neither. Both are compared without
    // branching on either, so that which one holds it costs no misprediction.
    static int recentWay(__m128i const (&keys)[2], __m128i key)
    {
        bool const newer = _mm_movemask_epi8(_mm_cmpeq_epi8(keys[0], key)) == 0xFFFF;
        bool const older = _mm_movemask_epi8(_mm_cmpeq_epi8(keys[1], key)) == 0xFFFF;
        return newer + older != 0 ? older : -1;
    }

    static char* sgTmpBuf;
    static unsigned long sgTmpBufSize;
    static unsigned long sgTmpBufLen;
    static bool sgTmpBufFailed;
    static ZKUXMLDocType sSaveType;
    static char const* spFailure;
    static char const* spTextEnd;
    static IZKErrorHandler* spErrorHandler;
    static RecentSet sRecentSets[1 << kRecentSetBits];
    static RecentAttributeSet sRecentAttributeSets[1 << kRecentAttributeSetBits];
};

[[gnu::always_inline]] inline bool ZKUXMLUtil::intern(char const* text, unsigned long n, ZKStringToken* token)
{
    __m128i const key = n - 1 < kMaxRecentLength ? ZKUXMLScan::firstBytes(text, n) : _mm_setzero_si128();
    return internScanned(text, n, key, token);
}

[[gnu::always_inline]] inline bool ZKUXMLUtil::internScanned(char const* text, unsigned long n, __m128i key,
                                                             ZKStringToken* token)
{
    if (n == 0)
    {
        token->release();
        return true;
    }
    if (n > kMaxRecentLength)
    {
        return internInTable(text, n, token);
    }
    RecentSet& set = sRecentSets[recentSetIndex(key, kRecentSetBits)];
    int const way = recentWay(set.key, key);
    if (way >= 0)
    {
        *token = set.token[way];
        return true;
    }
    if (!internInTable(text, n, token))
    {
        return false;
    }
    set.token[1] = std::move(set.token[0]);
    set.key[1] = set.key[0];
    set.token[0] = *token;
    set.key[0] = key;
    return true;
}

[[gnu::always_inline]] inline char const*
ZKUXMLUtil::readShortAttribute(char const* text, ZKStringToken* name, ZKStringToken* value)
{
    __m128i key;
    unsigned long nameLength;
    unsigned long const length = ZKUXMLScan::toShortAttributeEnd(text, key, nameLength);
    if (length == 0)
    {
        return nullptr;
    }
    RecentAttributeSet const& set = sRecentAttributeSets[recentSetIndex(key, kRecentAttributeSetBits)];
    int const way = recentWay(set.key, key);
    if (way >= 0)
    {
        *name = set.name[way];
        *value = set.value[way];
        return text + length;
    }
    return readNewShortAttribute(text, nameLength, length, key, name, value) ? text + length : nullptr;
}
