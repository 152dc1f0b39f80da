/*
 * Parses, converts and writes one name and value pair. read tries a short form first and falls
 * back to readWritten, which handles spacing, both quote styles and unquoted values. The typed
 * getters parse the interned text anew on each call, and the setters build the full text before
 * interning it once. write goes through writeToString, so file and string output agree.
 */
#include "core/xml/ZKUXMLAttribute.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKCLocaleScope.h"
#include "core/string/ZKString.h"
#include "core/string/ZKTokenSplitter.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/IZKUXMLAllocator.h"
#include "core/xml/ZKUXMLAllocatorSingleton.h"
#include "core/xml/ZKUXMLUtil.h"

#include <climits>
#include <cstdlib>

namespace
{
constexpr unsigned long kMaxUnquotedLength = 511;
constexpr unsigned long kMaxVectorNumberLength = 1023;
constexpr unsigned long kMaxListPieceLength = 55;

// Calls convert with each piece of text between single spaces (double-quoted runs kept whole),
// copied into a terminated buffer of at most MaxLength characters; an empty piece at the end is
// left out.
template <unsigned long MaxLength, class Convert> void forEachListPiece(ZKString const& text, Convert convert)
{
    char const* const end = text.c_str() + text.length();
    auto const convertPiece = [end, &convert](char const* first, unsigned long count)
    {
        // Both tests are needed: in "1  2" the empty piece lies before the end and is converted to
        // 0, while the one after the last space of "1 2 " starts at the end and is dropped. An
        // empty text therefore yields no pieces at all.
        if (count == 0 && first == end)
        {
            return;
        }
        char piece[MaxLength + 1];
        // Cuts a long piece to the buffer, leaving room for the terminator that convert relies on.
        unsigned long const n = count < MaxLength ? count : MaxLength;
        for (unsigned long i = 0; i < n; ++i)
        {
            piece[i] = first[i];
        }
        piece[n] = 0;
        convert(piece);
    };
    ZKTokenSplitter::split(text.c_str(), text.length(), ' ', true, convertPiece);
}

int toInt(char const* text)
{
    long const value = std::strtol(text, nullptr, 10);
    // Clamped before the cast, since long may be wider than int: "3000000000" gives 2147483647.
    // Text without leading digits gives 0, as strtol does.
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
// Reads the attribute at p (after any white space) as it is written, into name and value.
[[gnu::noinline]] char const* readWritten(char const* const start, ZKStringToken* name, ZKStringToken* value)
{
    char const* p = ZKUXMLUtil::readName(start, name);
    if (p == nullptr)
    {
        return ZKUXMLUtil::fail(start);
    }
    // Most attributes are written name="value": white space is looked for only where that is not so.
    if (*p != '=')
    {
        p = ZKUXMLUtil::skipWhiteSpace(p);
        if (*p != '=')
        {
            return ZKUXMLUtil::fail(p);
        }
    }
    ++p;
    if (*p != '"')
    {
        p = ZKUXMLUtil::skipWhiteSpace(p);
    }
    if (*p == '"' || *p == '\'')
    {
        char const quote = *p;
        // Reading starts behind the opening quote and must stop on the same quote character, so a
        // value in single quotes may contain double ones.
        char const* const end = ZKUXMLUtil::readText(p + 1, value, false, quote);
        if (end == nullptr || *end != quote)
        {
            return ZKUXMLUtil::fail(p);
        }
        return end + 1;
    }
    char const* end = p;
    // Stopping at "/" and ">" leaves the end of the tag to the caller: b=c/> gives the value c and
    // returns the position of "/>".
    while (*end != 0 && !ZKUXMLUtil::isWhiteSpace(*end) && *end != '/' && *end != '>')
    {
        ++end;
    }
    unsigned long const length = static_cast<unsigned long>(end - p);
    if (*p == 0 || length > kMaxUnquotedLength)
    {
        // An overlong value is reported at the first character beyond the limit, a missing one at
        // the end of the text.
        return ZKUXMLUtil::fail(p + (length > kMaxUnquotedLength ? kMaxUnquotedLength : 0));
    }
    return ZKUXMLUtil::intern(p, length, value) ? end : ZKUXMLUtil::fail(p);
}
} // namespace

void* ZKUXMLAttribute::operator new(std::size_t size, eAllocBucket) noexcept
{
    return ZKUXMLAllocatorSingleton::allocate<&IZKUXMLAllocator::allocateAttribute>(size);
}

void ZKUXMLAttribute::operator delete(void* p) noexcept
{
    ZKUXMLAllocatorSingleton::deallocate<&IZKUXMLAllocator::deallocateAttribute>(p);
}

void ZKUXMLAttribute::getUnicodeString(ZKUnicodeString& out) const
{
    out.convert(mValue.getStr().c_str());
}

int ZKUXMLAttribute::getInt() const
{
    return toInt(mValue.getStr().c_str());
}

unsigned int ZKUXMLAttribute::getUInt() const
{
    double const value = mValue.getStr().getDouble();
    // The negated test also catches NaN, which fails every comparison. Both bounds are checked
    // before the cast because converting an out-of-range double to unsigned int is undefined: "-5"
    // gives 0, "5000000000" gives 4294967295.
    if (!(value >= 0.0))
    {
        return 0;
    }
    return value >= static_cast<double>(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(value);
}

float ZKUXMLAttribute::getFloat() const
{
    return mValue.getStr().getFloat();
}

bool ZKUXMLAttribute::getBoolean() const
{
    return mValue == "true" || mValue == "1";
}

int ZKUXMLAttribute::getFloatVector(float* out, int max) const
{
    // Entries for which the value has no number stay 0, so a caller may use all max of them
    // whatever the count returned.
    for (int i = 0; i < max; ++i)
    {
        out[i] = 0.0f;
    }
    // strtod takes its decimal point from the current locale, so the scope has to last for the
    // whole loop.
    ZKCLocaleScope const cLocale;
    char const* p = mValue.getStr().c_str();
    int count = 0;
    while (count < max)
    {
        char number[kMaxVectorNumberLength + 1];
        unsigned long n = 0;
        for (; *p != 0 && *p != ' ' && *p != '\t'; ++p)
        {
            // p moves on even when the buffer is full, so the tail of a long number is dropped
            // rather than read as the next one.
            if (n < kMaxVectorNumberLength)
            {
                number[n++] = *p;
            }
        }
        number[n] = 0;
        out[count++] = static_cast<float>(std::strtod(number, nullptr));
        // Leaves before the step over the separator, which would otherwise pass the terminator. "1
        // 2" stores 1, 0, 2 and returns 3; "1 " stores 1, 0 and returns 2.
        if (*p == 0)
        {
            break;
        }
        ++p;
    }
    return count;
}

void ZKUXMLAttribute::getFloatSTLVector(std::vector<float>& out) const
{
    out.clear();
    // Has to stay in force during the split, because append runs strtod on each piece from inside
    // it.
    ZKCLocaleScope const cLocale;
    auto const append = [&out](char const* piece)
    { out.push_back(static_cast<float>(std::strtod(piece, nullptr))); };
    forEachListPiece<kMaxListPieceLength>(mValue.getStr(), append);
}

void ZKUXMLAttribute::getIntSTLVector(std::vector<int>& out) const
{
    out.clear();
    auto const append = [&out](char const* piece) { out.push_back(toInt(piece)); };
    forEachListPiece<kMaxListPieceLength>(mValue.getStr(), append);
}

void ZKUXMLAttribute::setFloatVector(float const* values, int count)
{
    ZKString text;
    ZKString number;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            text.append(' ');
        }
        number.set(values[i]);
        text.append(number);
    }
    // Interned once, after the loop, so the partial texts never enter the token table. The values
    // 1 and 2.5 give "1 2.500000".
    mValue = ZKStringToken(text);
}

void ZKUXMLAttribute::setFloatSTLVector(std::vector<float> const& values)
{
    // An empty vector may give a null pointer here; with count 0 it is not read.
    setFloatVector(values.data(), static_cast<int>(values.size()));
}

void ZKUXMLAttribute::setIntSTLVector(std::vector<int> const& values)
{
    ZKString text;
    ZKString number;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
        {
            text.append(' ');
        }
        number.printf("%d", values[i]);
        text.append(number);
    }
    mValue = ZKStringToken(text);
}

char const* ZKUXMLAttribute::read(char const* text)
{
    char const* const p = ZKUXMLUtil::skipWhiteSpace(text);
    if (p != nullptr && ZKUXMLUtil::isNameStart(*p))
    {
        // When the short form yields null, readWritten starts again from the same p and sets name
        // and value itself, so anything left from this attempt does not matter.
        char const* const end = ZKUXMLUtil::readShortAttribute(p, &mName, &mValue);
        if (end != nullptr)
        {
            return end;
        }
    }
    return readWritten(p, &mName, &mValue);
}

void ZKUXMLAttribute::write(IZKUSynchronousFile& file) const
{
    ZKString text;
    writeToString(text);
    // A nameless attribute leaves text empty, and the file is then not touched.
    if (!text.empty())
    {
        file.write(text.c_str(), static_cast<unsigned int>(text.length()));
    }
}

void ZKUXMLAttribute::writeToString(ZKString& out) const
{
    if (mName.empty())
    {
        return;
    }
    ZKUXMLUtil::writeString(mName.getStr(), &out);
    ZKUXMLUtil::append(out, "=\"");
    ZKUXMLUtil::writeString(mValue.getStr(), &out);
    ZKUXMLUtil::append(out, '"');
}
