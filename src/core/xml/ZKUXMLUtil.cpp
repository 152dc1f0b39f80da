#include "core/xml/ZKUXMLUtil.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/memory/ZKMemory.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUStringTokenBackingStore.h"

#include <algorithm>
#include <array>
#include <cstring>

bool ZKUXMLUtil::sAllowIndentsInXML = true;
char* ZKUXMLUtil::sgTmpBuf = nullptr;
unsigned long ZKUXMLUtil::sgTmpBufSize = 0;
unsigned long ZKUXMLUtil::sgTmpBufLen = 0;
bool ZKUXMLUtil::sgTmpBufFailed = false;
ZKUXMLUtil::ZKUXMLDocType ZKUXMLUtil::sSaveType = kDocTypeStandard;
char const* ZKUXMLUtil::spFailure = nullptr;
char const* ZKUXMLUtil::spTextEnd = nullptr;
IZKErrorHandler* ZKUXMLUtil::spErrorHandler = nullptr;
ZKUXMLUtil::RecentToken ZKUXMLUtil::sRecentTokens[1 << kRecentTokenBits];

namespace
{
constexpr eAllocBucket kScratchBucket = static_cast<eAllocBucket>(65);
constexpr unsigned long kInitialScratchSize = 1024;
// The recent-token cache's ways per set.
constexpr int kRecentWayBits = 2;
constexpr int kRecentWays = 1 << kRecentWayBits;

struct Entity
{
    char const* text;
    unsigned long length;
    char replacement;
};
constexpr Entity kEntities[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''},
};

enum : unsigned char
{
    kNameStart = 1,
    kNameChar = 2,
};

// Decided by byte value alone, so that no locale makes bytes 128-255 letters.
constexpr std::array<unsigned char, 256> makeNameTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
    {
        bool const letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool const digit = c >= '0' && c <= '9';
        if (letter || c == '_')
        {
            table[c] = kNameStart | kNameChar;
        }
        else if (digit || c == '-' || c == ':')
        {
            table[c] = kNameChar;
        }
    }
    return table;
}
constexpr std::array<unsigned char, 256> kNameTable = makeNameTable();

char toLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (toLowerAscii(c) >= 'a' && toLowerAscii(c) <= 'f');
}

int hexValue(char c)
{
    return c <= '9' ? c - '0' : toLowerAscii(c) - 'a' + 10;
}

// The characters escapeOf may replace, so that plain runs are found without calling it.
char const kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
constexpr int kNumTabs = sizeof(kTabs) - 1;

bool mayNeedEscape(char c)
{
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == 0;
}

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

[[gnu::always_inline]] inline bool ZKUXMLUtil::internCached(char const* text, unsigned long n,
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
    // Two words hold every byte of a text of up to 16 characters, so together with the length
    // they are the text itself.
    unsigned long long head;
    unsigned long long tail;
    if (n >= 8)
    {
        std::memcpy(&head, text, 8);
        std::memcpy(&tail, text + n - 8, 8);
    }
    else if (n >= 4)
    {
        unsigned int first;
        unsigned int last;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + n - 4, 4);
        head = first;
        tail = last;
    }
    else
    {
        head = static_cast<unsigned char>(text[0]) | static_cast<unsigned char>(text[n / 2]) << 8 |
               static_cast<unsigned char>(text[n - 1]) << 16;
        tail = 0;
    }
    unsigned long long const hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
    // The slots form sets of kRecentWays, so texts whose hashes meet share a set instead of
    // pushing each other out; a new text enters the set's first way and the others move down.
    RecentToken* const set =
        &sRecentTokens[(hash >> (64 - kRecentTokenBits + kRecentWayBits)) << kRecentWayBits];
    for (int way = 0; way < kRecentWays; ++way)
    {
        RecentToken const& recent = set[way];
        if (recent.length == n && recent.head == head && recent.tail == tail)
        {
            *token = recent.token;
            return true;
        }
    }
    if (!internInTable(text, n, token))
    {
        return false;
    }
    for (int way = kRecentWays - 1; way > 0; --way)
    {
        set[way] = set[way - 1];
    }
    set[0].token = *token;
    set[0].head = head;
    set[0].tail = tail;
    set[0].length = n;
    return true;
}

bool ZKUXMLUtil::isNameStart(char c)
{
    return (kNameTable[static_cast<unsigned char>(c)] & kNameStart) != 0;
}

bool ZKUXMLUtil::isNameChar(char c)
{
    return (kNameTable[static_cast<unsigned char>(c)] & kNameChar) != 0;
}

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
        if (a == 0)
        {
            return true;
        }
    }
    return true;
}

bool ZKUXMLUtil::stringEqual(char const* text, char const* prefix, bool ignoreCase)
{
    return stringEqual(text, prefix, std::strlen(prefix), ignoreCase);
}

char const* ZKUXMLUtil::readName(char const* text, ZKStringToken* token)
{
    token->release();
    if (text == nullptr || !isNameStart(*text))
    {
        return nullptr;
    }
    char const* end = text + 1;
    while (isNameChar(*end))
    {
        ++end;
    }
    return internCached(text, static_cast<unsigned long>(end - text), token) ? end : nullptr;
}

char const* ZKUXMLUtil::readText(char const* text, ZKStringToken* token, bool condense, char terminator)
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
        while (*p != terminator && *p != '&' && *p != 0)
        {
            ++p;
        }
        if (*p != '&')
        {
            return internCached(text, static_cast<unsigned long>(p - text), token) ? p : fail(p);
        }
    }
    return readTextInStaticBuffer(text, p, token, condense, terminator);
}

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
    if (sgTmpBufFailed)
    {
        return fail(p);
    }
    // A leading run survives as one space only when the text begins with a space character.
    unsigned long const skip = condense && sgTmpBufLen > 0 && sgTmpBuf[0] == ' ' && text[0] != ' ' ? 1 : 0;
    return intern(sgTmpBuf + skip, sgTmpBufLen - skip, token) ? p : fail(p);
}

char const* ZKUXMLUtil::readEntityAppendStaticBuffer(char const* text)
{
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
    appendCharStaticBuffer('&');
    return text + 1;
}

void ZKUXMLUtil::writeString(ZKString const& in, ZKString* out)
{
    char const* const text = in.c_str();
    unsigned long const n = in.length();
    unsigned long i = 0;
    while (i < n)
    {
        unsigned long const start = i;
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
            while (i < n && !mayNeedEscape(text[i]))
            {
                ++i;
            }
        }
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
    if (out.isNull() || n > ZKString::kMaxLength - length)
    {
        out.append(text, n);
        return;
    }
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
    for (RecentToken& recent : sRecentTokens)
    {
        recent = RecentToken();
    }
    zkDeallocateMemory(sgTmpBuf);
    sgTmpBuf = nullptr;
    sgTmpBufLen = 0;
    sgTmpBufSize = 0;
}

bool ZKUXMLUtil::intern(char const* text, unsigned long n, ZKStringToken* token)
{
    return internCached(text, n, token);
}

bool ZKUXMLUtil::internInTable(char const* text, unsigned long n, ZKStringToken* token)
{
    ZKUStringRef* const record = ZKUStringTokenBackingStore::getInstance().intern(text, n);
    token->acquire(record);
    return record != nullptr;
}

char const* ZKUXMLUtil::fail(char const* position)
{
    if (spFailure == nullptr)
    {
        spFailure = position;
    }
    return nullptr;
}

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
        while (size < needed)
        {
            size += size / 2;
        }
        auto* const grown = static_cast<char*>(zkAllocateMemory(size, kScratchBucket));
        if (grown == nullptr)
        {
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
