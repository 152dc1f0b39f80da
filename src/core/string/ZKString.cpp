#include "core/string/ZKString.h"

#include "core/platform/SAL.h"
#include "core/string/ZKCLocaleScope.h"
#include "core/string/ZKStringHeapAllocator.h"
#include "core/string/ZKStringUnits.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

ZKString const ZKString::kEmpty("");

namespace
{
// Small buffers are rounded up to this many characters.
constexpr unsigned long kMinBufferSize = 8;
constexpr int kPrintfBufferSize = 1024;
constexpr unsigned long kPrintfKeptLength = 1022;

char sPrintfBuffer[kPrintfBufferSize];
} // namespace

ZKString::ZKString() : ZKString(ZKStringHeapAllocator::sInstance()) {}

ZKString::ZKString(char const* text) : ZKString()
{
    set(text);
}

ZKString::ZKString(ZKString const& other) : ZKString()
{
    if (other.mpData != nullptr)
    {
        set(other.mpData, other.length());
    }
}

ZKString::ZKString(IZKStringAllocator& allocator)
    : mLengthPlusOne(0), mCapacity(0), mpData(nullptr), mpAllocator(&allocator)
{
}

ZKString::~ZKString()
{
    if (mpData != nullptr)
    {
        mpAllocator->dealloc(mpData);
    }
}

ZKString& ZKString::operator=(ZKString const& other)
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

ZKString& ZKString::operator=(char const* text)
{
    if (text != mpData)
    {
        set(text);
    }
    return *this;
}

bool ZKString::reserve(unsigned long n, bool keep)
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
    unsigned long const wanted = (n + 4) & ~3ul;
    unsigned long count = wanted < kMinBufferSize ? kMinBufferSize : wanted;
    char* buffer = n <= kMaxLength ? static_cast<char*>(allocator->alloc(count, 1)) : nullptr;
    if (buffer == nullptr && n <= kMaxLength && allocator != &ZKStringHeapAllocator::sInstance())
    {
        allocator = &ZKStringHeapAllocator::sInstance();
        count = wanted < kMinBufferSize ? kMinBufferSize : wanted;
        buffer = static_cast<char*>(allocator->alloc(count, 1));
    }
    if (buffer == nullptr)
    {
        clear();
        return false;
    }
    if (keep && mpData != nullptr)
    {
        std::memcpy(buffer, mpData, mLengthPlusOne);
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

bool ZKString::resize(unsigned long n, bool keep)
{
    if (!reserve(n, keep))
    {
        return false;
    }
    mLengthPlusOne = static_cast<unsigned int>(n + 1);
    mpData[n] = 0;
    return true;
}

void ZKString::clear()
{
    if (mpData != nullptr)
    {
        mpAllocator->resetAllMyMemory(mpData);
    }
    mpData = nullptr;
    mLengthPlusOne = 0;
    mCapacity = 0;
}

void ZKString::set(char const* text, unsigned long n)
{
    if (text == nullptr)
    {
        clear();
        return;
    }
    if (mpData != nullptr && n < mCapacity)
    {
        // text may lie in this buffer (a part of this string).
        std::memmove(mpData, text, n);
        mpData[n] = 0;
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
        return;
    }
    if (resize(n, false))
    {
        std::memcpy(mpData, text, n);
    }
}

void ZKString::set(char const* text)
{
    if (text == nullptr)
    {
        clear();
        return;
    }
    set(text, std::strlen(text));
}

void ZKString::set(float value)
{
    char text[64];
    std::to_chars_result result;
    if (value > -2147483648.0f && value < 2147483648.0f && value == std::trunc(value))
    {
        result = std::to_chars(text, text + sizeof(text), static_cast<int>(value));
    }
    else
    {
        result =
            std::to_chars(text, text + sizeof(text), static_cast<double>(value), std::chars_format::fixed, 6);
    }
    set(text, static_cast<unsigned long>(result.ptr - text));
}

void ZKString::printf(char const* format, ...)
{
    if (format == nullptr)
    {
        clear();
        return;
    }
    int result;
    {
        ZKCLocaleScope cLocale;
        va_list args;
        va_start(args, format);
        sPrintfBuffer[0] = 0;
        result = std::vsnprintf(sPrintfBuffer, kPrintfBufferSize, format, args);
        va_end(args);
    }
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

void ZKString::append(ZKString const& other)
{
    if (other.mpData == nullptr)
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

void ZKString::append(char const* text)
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
    appendUnits(text, std::strlen(text));
}

void ZKString::append(char const* text, unsigned long n)
{
    if (text == nullptr || n == 0 || text[0] == 0)
    {
        return;
    }
    unsigned long const available = strnlen(text, n);
    if (mpData == nullptr)
    {
        set(text, available);
        return;
    }
    appendUnits(text, available);
}

void ZKString::append(char c)
{
    if (mpData == nullptr)
    {
        set(&c, 1);
        return;
    }
    appendUnits(&c, 1);
}

void ZKString::appendUnits(char const* text, unsigned long n)
{
    unsigned long const oldLength = length();
    bool const ownText = text >= mpData && text < mpData + mCapacity;
    unsigned long const offset = ownText ? static_cast<unsigned long>(text - mpData) : 0;
    if (n > kMaxLength - oldLength || !resize(oldLength + n, true))
    {
        clear();
        return;
    }
    std::memmove(mpData + oldLength, ownText ? mpData + offset : text, n);
}

void ZKString::truncate(unsigned long n)
{
    if (n == 0)
    {
        set("", 0);
    }
    else if (n < length())
    {
        mpData[n] = 0;
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
    }
}

void ZKString::substr(ZKString& out, unsigned long pos, unsigned long n) const
{
    if (pos >= mLengthPlusOne || n == 0)
    {
        out.set("", 0);
        return;
    }
    unsigned long const rest = length() - pos;
    out.set(mpData + pos, n < rest ? n : rest);
}

ZKString ZKString::substr(unsigned long pos, unsigned long n) const
{
    ZKString result;
    if (pos < mLengthPlusOne && n != 0)
    {
        substr(result, pos, n);
    }
    return result;
}

long ZKString::find(char c, unsigned long pos) const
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

long ZKString::rfind(char c, unsigned long pos) const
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

long ZKString::find(ZKString const& other, unsigned long pos, bool caseSensitive) const
{
    unsigned long const n = length();
    unsigned long const otherLength = other.length();
    if (otherLength > n || pos > n - otherLength)
    {
        return -1;
    }
    for (unsigned long i = pos; i <= n - otherLength; ++i)
    {
        if (ZKStringUnits::equal(c_str() + i, other.c_str(), otherLength, caseSensitive))
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

long ZKString::findreplace(char c, unsigned long pos, char r)
{
    long const at = find(c, pos);
    if (at >= 0)
    {
        mpData[at] = r;
    }
    return at;
}

void ZKString::replaceAll(char c, char r)
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        if (mpData[i] == c)
        {
            mpData[i] = r;
        }
    }
}

void ZKString::toLower()
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        mpData[i] = ZKStringUnits::toLower(mpData[i]);
    }
}

void ZKString::toUpper()
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        mpData[i] = ZKStringUnits::toUpper(mpData[i]);
    }
}

float ZKString::getFloat() const
{
    return static_cast<float>(getDouble());
}

double ZKString::getDouble() const
{
    if (mpData == nullptr)
    {
        return 0.0;
    }
    ZKCLocaleScope cLocale;
    return std::strtod(mpData, nullptr);
}

void ZKString::convert(char16_t const* text)
{
    SAL const* sal = SAL::getInstance();
    unsigned long const size =
        text != nullptr && sal != nullptr ? sal->computeUnicodeToCharOutputLength(text) : 0;
    if (size == 0 || !resize(size - 1, false) || sal->unicodeToChar(text, size, mpData) != 0)
    {
        clear();
    }
}

int ZKString::compare(char const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, true);
}

bool ZKString::operator==(ZKString const& other) const
{
    if (mpData == nullptr || other.mpData == nullptr)
    {
        return mpData == other.mpData;
    }
    return mLengthPlusOne == other.mLengthPlusOne && std::memcmp(mpData, other.mpData, length()) == 0;
}

bool ZKString::operator==(char const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, true) == 0;
}

void ZKString::detach(IZKStringAllocator const& allocator)
{
    if (mpAllocator == &allocator)
    {
        mpData = nullptr;
        mLengthPlusOne = 0;
        mCapacity = 0;
    }
}
