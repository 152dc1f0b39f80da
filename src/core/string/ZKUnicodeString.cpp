#include "core/string/ZKUnicodeString.h"

#include "core/platform/SAL.h"
#include "core/string/ZKStringHeapAllocator.h"
#include "core/string/ZKStringUnits.h"
#include "core/string/ZKUnicodeFormatter.h"

#include <cstdarg>
#include <cstring>

ZKUnicodeString const ZKUnicodeString::kEmpty(u"");

namespace
{
constexpr int kPrintfBufferSize = 1024;
constexpr unsigned long kPrintfKeptLength = 1022;

char16_t sPrintfBuffer[kPrintfBufferSize];
} // namespace

ZKUnicodeString::ZKUnicodeString() : ZKUnicodeString(ZKStringHeapAllocator::sInstance()) {}

ZKUnicodeString::ZKUnicodeString(char16_t const* text) : ZKUnicodeString()
{
    set(text);
}

ZKUnicodeString::ZKUnicodeString(char16_t const* text, unsigned long n) : ZKUnicodeString()
{
    set(text, n);
}

ZKUnicodeString::ZKUnicodeString(ZKUnicodeString const& other) : ZKUnicodeString()
{
    if (other.mpData != nullptr)
    {
        set(other.mpData, other.length());
    }
}

ZKUnicodeString::ZKUnicodeString(IZKStringAllocator& allocator)
    : mLengthPlusOne(0), mCapacity(0), mpData(nullptr), mpAllocator(&allocator)
{
}

ZKUnicodeString::~ZKUnicodeString()
{
    if (mpData != nullptr)
    {
        mpAllocator->dealloc(mpData);
    }
}

ZKUnicodeString& ZKUnicodeString::operator=(ZKUnicodeString const& other)
{
    if (this == &other || mpData == other.mpData)
    {
        return *this;
    }
    if (other.mpData == nullptr)
    {
        clear();
    }
    else
    {
        set(other.mpData, other.length());
    }
    return *this;
}

ZKUnicodeString& ZKUnicodeString::operator=(char16_t const* text)
{
    if (text != mpData)
    {
        set(text);
    }
    return *this;
}

bool ZKUnicodeString::reserve(unsigned long n, bool keep)
{
    if (mpData != nullptr && n < mCapacity)
    {
        if (!keep)
        {
            mpData[0] = 0;
            mLengthPlusOne = 1;
        }
        return true;
    }
    IZKStringAllocator* allocator = mpAllocator;
    unsigned long count = n + 1;
    auto* buffer =
        n <= kMaxLength ? static_cast<char16_t*>(allocator->alloc(count, sizeof(char16_t))) : nullptr;
    if (buffer == nullptr && n <= kMaxLength && allocator != &ZKStringHeapAllocator::sInstance())
    {
        allocator = &ZKStringHeapAllocator::sInstance();
        count = n + 1;
        buffer = static_cast<char16_t*>(allocator->alloc(count, sizeof(char16_t)));
    }
    if (buffer == nullptr)
    {
        clear();
        return false;
    }
    if (keep && mpData != nullptr)
    {
        std::memcpy(buffer, mpData, mLengthPlusOne * sizeof(char16_t));
    }
    else
    {
        buffer[0] = 0;
        mLengthPlusOne = 1;
    }
    mpAllocator->dealloc(mpData);
    mpAllocator = allocator;
    mpData = buffer;
    mCapacity = static_cast<unsigned int>(count);
    return true;
}

bool ZKUnicodeString::resize(unsigned long n, bool keep)
{
    if (!reserve(n, keep))
    {
        return false;
    }
    mLengthPlusOne = static_cast<unsigned int>(n + 1);
    mpData[n] = 0;
    return true;
}

void ZKUnicodeString::clear()
{
    mpAllocator->dealloc(mpData);
    mpData = nullptr;
    mLengthPlusOne = 0;
    mCapacity = 0;
}

void ZKUnicodeString::set(char16_t const* text, unsigned long n)
{
    if (text == nullptr)
    {
        clear();
        return;
    }
    if (mpData != nullptr && n < mCapacity)
    {
        // text may lie in this buffer (a part of this string).
        std::memmove(mpData, text, n * sizeof(char16_t));
        mpData[n] = 0;
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
        return;
    }
    if (resize(n, false))
    {
        std::memcpy(mpData, text, n * sizeof(char16_t));
    }
}

void ZKUnicodeString::set(char16_t const* text)
{
    if (text == nullptr)
    {
        clear();
        return;
    }
    set(text, ZKStringUnits::length(text));
}

void ZKUnicodeString::printf(char16_t const* format, ...)
{
    if (format == nullptr)
    {
        clear();
        return;
    }
    va_list args;
    va_start(args, format);
    int const result = ZKUnicodeFormatter::format(sPrintfBuffer, kPrintfBufferSize, format, args);
    va_end(args);
    if (result < 0 || static_cast<unsigned long>(result) > kPrintfKeptLength)
    {
        sPrintfBuffer[kPrintfKeptLength] = 0;
        set(sPrintfBuffer);
    }
    else
    {
        set(sPrintfBuffer, static_cast<unsigned long>(result));
    }
}

void ZKUnicodeString::append(ZKUnicodeString const& other)
{
    if (other.empty())
    {
        return;
    }
    if (mpData == nullptr)
    {
        *this = other;
        return;
    }
    appendUnits(other.mpData, other.length());
}

void ZKUnicodeString::append(char16_t const* text)
{
    if (text == nullptr || text[0] == 0)
    {
        return;
    }
    if (mpData == nullptr)
    {
        set(text);
        return;
    }
    appendUnits(text, ZKStringUnits::length(text));
}

void ZKUnicodeString::append(char16_t const* text, unsigned long n)
{
    if (text == nullptr || n == 0 || text[0] == 0)
    {
        return;
    }
    unsigned long available = 0;
    while (available < n && text[available] != 0)
    {
        ++available;
    }
    if (mpData == nullptr)
    {
        set(text, available);
        return;
    }
    appendUnits(text, available);
}

void ZKUnicodeString::append(char16_t c)
{
    if (mpData == nullptr)
    {
        set(&c, 1);
    }
    else if (c != 0)
    {
        appendUnits(&c, 1);
    }
}

void ZKUnicodeString::appendUnits(char16_t const* text, unsigned long n)
{
    unsigned long const oldLength = length();
    bool const ownText = text >= mpData && text < mpData + mCapacity;
    unsigned long const offset = ownText ? static_cast<unsigned long>(text - mpData) : 0;
    if (n > kMaxLength - oldLength || !resize(oldLength + n, true))
    {
        clear();
        return;
    }
    std::memmove(mpData + oldLength, ownText ? mpData + offset : text, n * sizeof(char16_t));
}

void ZKUnicodeString::truncate(unsigned long n)
{
    if (n == 0)
    {
        set(u"", 0);
    }
    else if (n < length())
    {
        mpData[n] = 0;
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
    }
}

void ZKUnicodeString::remove(unsigned long n)
{
    truncate(n < length() ? length() - n : 0);
}

void ZKUnicodeString::substr(ZKUnicodeString& out, unsigned long pos, unsigned long n) const
{
    if (pos >= mLengthPlusOne || n == 0)
    {
        out.set(u"", 0);
        return;
    }
    unsigned long const rest = length() - pos;
    out.set(mpData + pos, n < rest ? n : rest);
}

ZKUnicodeString ZKUnicodeString::substr(unsigned long pos, unsigned long n) const
{
    ZKUnicodeString result;
    if (pos < mLengthPlusOne && n != 0)
    {
        substr(result, pos, n);
    }
    return result;
}

long ZKUnicodeString::find(char16_t c, unsigned long pos) const
{
    unsigned long const n = length();
    for (unsigned long i = pos; i < n; ++i)
    {
        if (mpData[i] == c)
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

long ZKUnicodeString::rfind(char16_t c, unsigned long pos) const
{
    for (unsigned long i = length(); i > pos; --i)
    {
        if (mpData[i - 1] == c)
        {
            return static_cast<long>(i - 1);
        }
    }
    return -1;
}

long ZKUnicodeString::rfind(char16_t const* set, unsigned long pos) const
{
    long last = -1;
    for (char16_t const* c = set; c != nullptr && *c != 0; ++c)
    {
        long const at = rfind(*c, pos);
        last = at > last ? at : last;
    }
    return last;
}

long ZKUnicodeString::find(ZKUnicodeString const& other, unsigned long pos, bool caseSensitive) const
{
    return findUnits(other.c_str(), other.length(), pos, caseSensitive);
}

long ZKUnicodeString::find_first_of(char16_t const* text, unsigned long pos, bool caseSensitive) const
{
    if (text == nullptr || pos >= length())
    {
        return -1;
    }
    return findUnits(text, ZKStringUnits::length(text), pos, caseSensitive);
}

long ZKUnicodeString::findUnits(char16_t const* text, unsigned long n, unsigned long pos,
                                bool caseSensitive) const
{
    unsigned long const ownLength = length();
    if (n > ownLength || pos > ownLength - n)
    {
        return -1;
    }
    for (unsigned long i = pos; i <= ownLength - n; ++i)
    {
        if (ZKStringUnits::equal(c_str() + i, text, n, caseSensitive))
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

long ZKUnicodeString::findreplace(char16_t c, unsigned long pos, char16_t r)
{
    long const at = find(c, pos);
    if (at >= 0)
    {
        mpData[at] = r;
    }
    return at;
}

void ZKUnicodeString::replaceAll(char16_t c, char16_t r)
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        if (mpData[i] == c)
        {
            mpData[i] = r;
        }
    }
}

void ZKUnicodeString::toLower()
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        mpData[i] = ZKStringUnits::toLower(mpData[i]);
    }
}

void ZKUnicodeString::convert(char const* text)
{
    SAL const* sal = SAL::getInstance();
    unsigned long const size =
        text != nullptr && sal != nullptr ? sal->computeCharToUnicodeOutputLength(text) : 0;
    if (size == 0 || !resize(size - 1, false) || !sal->charToUnicode(text, size, mpData))
    {
        clear();
    }
}

int ZKUnicodeString::compare(char16_t const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, true);
}

int ZKUnicodeString::icompare(char16_t const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, false);
}

bool ZKUnicodeString::operator==(ZKUnicodeString const& other) const
{
    if (mpData == nullptr || other.mpData == nullptr)
    {
        return mpData == other.mpData;
    }
    return mLengthPlusOne == other.mLengthPlusOne &&
           std::memcmp(mpData, other.mpData, length() * sizeof(char16_t)) == 0;
}

bool ZKUnicodeString::operator==(char16_t const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, true) == 0;
}

void ZKUnicodeString::detach(IZKStringAllocator const& allocator)
{
    if (mpAllocator == &allocator)
    {
        mpData = nullptr;
        mLengthPlusOne = 0;
        mCapacity = 0;
    }
}
