/*
 * Decodes XML text into interned tokens and writes strings back escaped and indented. Text that
 * needs decoding or condensing is gathered piece by piece in one static scratch buffer, which
 * grows as needed and is reused by the next read, and the finished text is then interned. A read
 * that fails ends in fail, which keeps the position and returns null for the caller to pass on. On
 * the way out, short plain strings are copied with one store, and longer or special ones run by
 * run.
 */
#include "core/xml/ZKUXMLUtil.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/memory/ZKMemory.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUStringTokenBackingStore.h"

#include <algorithm>
#include <cstring>

bool ZKUXMLUtil::sAllowIndentsInXML = true;
// The scratch buffer outlives each read, which only sets the length back to zero. sgTmpBufLen
// leaves out the closing zero byte, while sgTmpBufSize has to cover it.
char* ZKUXMLUtil::sgTmpBuf = nullptr;
unsigned long ZKUXMLUtil::sgTmpBufSize = 0;
unsigned long ZKUXMLUtil::sgTmpBufLen = 0;
bool ZKUXMLUtil::sgTmpBufFailed = false;
ZKUXMLUtil::ZKUXMLDocType ZKUXMLUtil::sSaveType = kDocTypeStandard;
char const* ZKUXMLUtil::spFailure = nullptr;
char const* ZKUXMLUtil::spTextEnd = nullptr;
IZKErrorHandler* ZKUXMLUtil::spErrorHandler = nullptr;
ZKUXMLUtil::RecentSet ZKUXMLUtil::sRecentSets[1 << kRecentSetBits];
ZKUXMLUtil::RecentAttributeSet ZKUXMLUtil::sRecentAttributeSets[1 << kRecentAttributeSetBits];

namespace
{
constexpr eAllocBucket kScratchBucket = static_cast<eAllocBucket>(65);
constexpr unsigned long kInitialScratchSize = 1024;

// The length counts the "&" and the ";", so it is also the distance the reader moves on after a
// match.
struct Entity
{
    char const* text;
    unsigned long length;
    char replacement;
};
constexpr Entity kEntities[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''},
};

char toLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (toLowerAscii(c) >= 'a' && toLowerAscii(c) <= 'f');
}

// Valid only for characters isHexDigit accepts, where anything above '9' must be a letter: 'F'
// folds to 'f' and gives 5 + 10 = 15.
int hexValue(char c)
{
    return c <= '9' ? c - '0' : toLowerAscii(c) - 'a' + 10;
}

char const kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
constexpr int kNumTabs = sizeof(kTabs) - 1;

// Null means the character is written as it stands. The scan in writeString stops at an apostrophe
// under every save type, so the choice to leave it alone is made here.
char const* escapeOf(char c)
{
    switch (c)
    {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return ZKUXMLUtil::getSaveType() == ZKUXMLUtil::kDocTypeApostrophes ? nullptr : "&apos;";
    default:
        return nullptr;
    }
}
} // namespace

bool ZKUXMLUtil::stringEqual(char const* text, char const* prefix, unsigned long n, bool ignoreCase)
{
    for (unsigned long i = 0; i < n; ++i)
    {
        char const a = ignoreCase ? toLowerAscii(text[i]) : text[i];
        char const b = ignoreCase ? toLowerAscii(prefix[i]) : prefix[i];
        if (a != b)
        {
            return false;
        }
        // Both strings end here, so they are equal and nothing past the terminators is read. If
        // only one ends, the bytes differ and the test above returns first.
        if (a == 0)
        {
            return true;
        }
    }
    return true;
}

bool ZKUXMLUtil::stringEqual(char const* text, char const* prefix, bool ignoreCase)
{
    // The length is that of prefix, so text only has to begin with it; a shorter text fails at its
    // own zero byte.
    return stringEqual(text, prefix, std::strlen(prefix), ignoreCase);
}

// The bytes from text up to p must already be in final form, since they are copied unchanged;
// decoding and condensing start at p. Returns the position of the terminator or of the zero byte,
// or null on failure.
char const* ZKUXMLUtil::readTextInStaticBuffer(char const* text, char const* p, ZKStringToken* token,
                                               bool condense, char terminator)
{
    sgTmpBufLen = 0;
    sgTmpBufFailed = false;
    appendStaticBuffer(text, static_cast<unsigned long>(p - text));
    bool pendingSpace = false;
    while (*p != 0 && *p != terminator)
    {
        if (condense && isWhiteSpace(*p))
        {
            // The space is only noted here and written before the next character, so "a", a tab, a
            // line break and "b" become "a b". A run at the very end is written after the loop.
            pendingSpace = true;
            ++p;
            continue;
        }
        if (pendingSpace)
        {
            appendCharStaticBuffer(' ');
            pendingSpace = false;
        }
        if (*p == '&')
        {
            p = readEntityAppendStaticBuffer(p);
            continue;
        }
        char const* run = p;
        while (*p != 0 && *p != terminator && *p != '&' && !(condense && isWhiteSpace(*p)))
        {
            ++p;
        }
        appendStaticBuffer(run, static_cast<unsigned long>(p - run));
    }
    if (pendingSpace)
    {
        appendCharStaticBuffer(' ');
    }
    // Appends do not report failure one by one; the flag is looked at once here, before a text
    // with a piece missing could be interned.
    if (sgTmpBufFailed)
    {
        return fail(p);
    }
    // A leading run survives as one space only when the text begins with a space character.
    unsigned long const skip = condense && sgTmpBufLen > 0 && sgTmpBuf[0] == ' ' && text[0] != ' ' ? 1 : 0;
    unsigned long const n = sgTmpBufLen - skip;
    // A reference may have decoded to a zero byte, which the recent texts cannot hold.
    bool const interned = std::memchr(sgTmpBuf + skip, 0, n) == nullptr
                              ? intern(sgTmpBuf + skip, n, token)
                              : internInTable(sgTmpBuf + skip, n, token);
    return interned ? p : fail(p);
}

char const* ZKUXMLUtil::readEntityAppendStaticBuffer(char const* text)
{
    // Exactly two hex digits are decoded, and the ";" may be absent: "&#x41;" gives 4 * 16 + 1 =
    // 65, 'A', and moves on by 6. The tests run left to right and stop at a zero byte, so a text
    // cut short is not read past its end.
    if (text[1] == '#' && text[2] == 'x' && isHexDigit(text[3]) && isHexDigit(text[4]))
    {
        appendCharStaticBuffer(static_cast<char>(hexValue(text[3]) * 16 + hexValue(text[4])));
        return text[5] == ';' ? text + 6 : text + 5;
    }
    for (Entity const& entity : kEntities)
    {
        if (std::strncmp(text, entity.text, entity.length) == 0)
        {
            appendCharStaticBuffer(entity.replacement);
            return text + entity.length;
        }
    }
    // An "&" that starts nothing known is kept as a plain character, and only that one byte is
    // consumed: "&copy;" comes through unchanged.
    appendCharStaticBuffer('&');
    return text + 1;
}

void ZKUXMLUtil::writeString(ZKString const& in, ZKString* out)
{
    char const* const text = in.c_str();
    unsigned long const n = in.length();
    // Most names and values: one load finds nothing to escape and one store copies them, into a
    // buffer with room for all sixteen bytes.
    unsigned long const length = out->length();
    __m128i bytes;
    if (out->capacity() - length > 16 && ZKUXMLScan::isPlainShort(text, n, bytes))
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out->data() + length), bytes);
        // The store wrote sixteen bytes whatever n is; setting the length to length + n leaves the
        // surplus outside the string.
        out->resize(length + n, true);
        return;
    }
    unsigned long i = 0;
    while (i < n)
    {
        unsigned long const start = i;
        // Only the "&#x" form is passed through; any other "&" is escaped, so the text "&lt;" is
        // written as "&amp;lt;". The loop below stops at the ";", which the next round copies as
        // part of a plain run.
        if (text[i] == '&' && n - i >= 3 && text[i + 1] == '#' && text[i + 2] == 'x')
        {
            // A character reference stays as it is, up to its ";".
            while (i < n && text[i] != ';' && text[i] != 0)
            {
                ++i;
            }
        }
        else
        {
            // The text is terminated at n, so the scan stops there at the latest.
            i = static_cast<unsigned long>(ZKUXMLScan::toEscapeStop(text + i) - text);
        }
        // Progress since start means a run to copy; none means that text[i] is itself a stop. For
        // "a<b" the rounds append "a", then "&lt;", then "b".
        if (i > start)
        {
            append(*out, text + start, i - start);
        }
        else if (text[i] != 0)
        {
            char const* const escaped = escapeOf(text[i]);
            escaped != nullptr ? append(*out, escaped) : append(*out, text[i]);
            ++i;
        }
        else
        {
            // A zero byte (decoded from "&#x00") cannot stand in the text written.
            ++i;
        }
    }
}

void ZKUXMLUtil::indent(IZKUSynchronousFile& file, int level)
{
    // A level above kNumTabs is written in several pieces; a zero or negative level, or
    // indentation switched off, writes nothing.
    for (int left = sAllowIndentsInXML ? level : 0; left > 0; left -= kNumTabs)
    {
        file.write(kTabs, static_cast<unsigned int>(left < kNumTabs ? left : kNumTabs));
    }
}

void ZKUXMLUtil::indent(ZKString& out, int level)
{
    for (int left = sAllowIndentsInXML ? level : 0; left > 0; left -= kNumTabs)
    {
        append(out, kTabs, static_cast<unsigned long>(left < kNumTabs ? left : kNumTabs));
    }
}

void ZKUXMLUtil::appendGrowing(ZKString& out, char const* text, unsigned long n)
{
    unsigned long const length = out.length();
    // Comparing n with the room left, rather than adding first, keeps length + n from overflowing.
    // Null and oversized cases are left to ZKString's own append.
    if (out.isNull() || n > ZKString::kMaxLength - length)
    {
        out.append(text, n);
        return;
    }
    // At least doubling the capacity keeps many small appends from reallocating each time: with
    // length 30, n 10 and capacity 32, the request is max(40, 64) = 64. If the reserve fails, the
    // text is not appended.
    if (length + n >= out.capacity() &&
        !out.reserve(std::min(std::max(length + n, 2 * out.capacity()), ZKString::kMaxLength), true))
    {
        return;
    }
    // The buffer holds the text now: copy it in place rather than through append's checks.
    std::memcpy(out.data() + length, text, n);
    out.resize(length + n, true);
}

void ZKUXMLUtil::append(ZKString& out, ZKString const& text)
{
    append(out, text.c_str());
}

void ZKUXMLUtil::cleanupZKUXMLUtilStatics()
{
    // The recent sets hold string tokens, so they are emptied as well as the buffer. With pointer
    // and sizes back at zero, the next read allocates a fresh buffer.
    for (RecentSet& set : sRecentSets)
    {
        set = RecentSet();
    }
    for (RecentAttributeSet& set : sRecentAttributeSets)
    {
        set = RecentAttributeSet();
    }
    zkDeallocateMemory(sgTmpBuf);
    sgTmpBuf = nullptr;
    sgTmpBufLen = 0;
    sgTmpBufSize = 0;
}

bool ZKUXMLUtil::readNewShortAttribute(char const* text, unsigned long nameLength, unsigned long length,
                                       __m128i key, ZKStringToken* name, ZKStringToken* value)
{
    // Between the name and the value, "=" and the opening quote; the closing quote ends the text.
    unsigned long const valueStart = nameLength + 2;
    // For a="xy", nameLength is 1 and length 6, so the value starts at 3 and has 6 - 1 - 3 = 2
    // bytes. Interning comes before the set is touched, so a failure leaves the remembered
    // attributes as they were.
    if (!intern(text, nameLength, name) || !intern(text + valueStart, length - 1 - valueStart, value))
    {
        return false;
    }
    RecentAttributeSet& set = sRecentAttributeSets[recentSetIndex(key, kRecentAttributeSetBits)];
    // Each set remembers two attributes, the newest in slot 0. The old slot 0 must move to slot 1
    // before it is overwritten, and name, value and key must move together, or a key would stand
    // beside another attribute's tokens.
    set.name[1] = std::move(set.name[0]);
    set.value[1] = std::move(set.value[0]);
    set.key[1] = set.key[0];
    set.name[0] = *name;
    set.value[0] = *value;
    set.key[0] = key;
    return true;
}

bool ZKUXMLUtil::internInTable(char const* text, unsigned long n, ZKStringToken* token)
{
    ZKUStringRef* const record = ZKUStringTokenBackingStore::getInstance().intern(text, n);
    token->acquire(record);
    return record != nullptr;
}

char const* ZKUXMLUtil::fail(char const* position)
{
    // The first position is kept, so callers that fail in turn do not replace the place where
    // reading really stopped.
    if (spFailure == nullptr)
    {
        spFailure = position;
    }
    return nullptr;
}

// The text must not lie inside sgTmpBuf, because growing frees the old buffer before the text is
// copied.
void ZKUXMLUtil::appendStaticBuffer(char const* text, unsigned long n)
{
    if (n == 0)
    {
        return;
    }
    unsigned long const needed = sgTmpBufLen + n + 1;
    if (sgTmpBufSize < needed)
    {
        unsigned long size = sgTmpBufSize > 0 ? sgTmpBufSize : kInitialScratchSize;
        // Grows by half until the text and its zero byte fit: for 2000 bytes needed, 1024 becomes
        // 1536 and then 2304.
        while (size < needed)
        {
            size += size / 2;
        }
        auto* const grown = static_cast<char*>(zkAllocateMemory(size, kScratchBucket));
        if (grown == nullptr)
        {
            // The old buffer and its length stay valid, so later appends can go on;
            // readTextInStaticBuffer turns the flag into a failure.
            sgTmpBufFailed = true;
            return;
        }
        if (sgTmpBufLen > 0)
        {
            std::memcpy(grown, sgTmpBuf, sgTmpBufLen);
        }
        zkDeallocateMemory(sgTmpBuf);
        sgTmpBuf = grown;
        sgTmpBufSize = size;
    }
    std::memcpy(sgTmpBuf + sgTmpBufLen, text, n);
    sgTmpBufLen += n;
    sgTmpBuf[sgTmpBufLen] = 0;
}

void ZKUXMLUtil::appendCharStaticBuffer(char c)
{
    appendStaticBuffer(&c, 1);
}
