/*
 * Keeps a block of raw bytes and moves it between memory and CDATA sections. read finds the
 * closing mark and copies the bytes between the marks through setData, which gets its block from
 * overwriteData; appendData enlarges the block instead. The node owns its payload, and mSize is 0
 * whenever mpData is null.
 */
#include "core/xml/ZKUXMLBinaryData.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/memory/ZKMemory.h"
#include "core/xml/ZKUXMLUtil.h"

#include <cstring>
#include <string_view>

namespace
{
constexpr char kOpen[] = "<![CDATA[";
constexpr char kClose[] = "]]>";
constexpr unsigned long kOpenLength = sizeof(kOpen) - 1;
constexpr unsigned long kCloseLength = sizeof(kClose) - 1;

// The first "]]>" from bytes on, looked for up to the end of the text being parsed (which may lie
// beyond zero bytes), or up to the first zero when that end is not known.
char const* findClose(char const* bytes)
{
    char const* const textEnd = ZKUXMLUtil::getTextEnd();
    if (textEnd == nullptr || textEnd < bytes)
    {
        return std::strstr(bytes, kClose);
    }
    // A search by length passes over zero bytes in the payload, where strstr would stop.
    std::string_view const rest(bytes, static_cast<std::size_t>(textEnd - bytes));
    std::size_t const at = rest.find(kClose);
    return at == std::string_view::npos ? nullptr : bytes + at;
}
} // namespace

ZKUXMLBinaryData::~ZKUXMLBinaryData()
{
    clearData();
}

void* ZKUXMLBinaryData::operator new(std::size_t size, eAllocBucket bucket) noexcept
{
    return zkAllocateMemory(size, bucket);
}

void ZKUXMLBinaryData::operator delete(void* p) noexcept
{
    zkDeallocateMemory(p);
}

ZKUXMLNode* ZKUXMLBinaryData::copy() const
{
    ZKUXMLBinaryData* const data = new (kAllocBucketXML) ZKUXMLBinaryData();
    // setData takes an empty payload as success, so false means that memory ran out; the half-made
    // node is then deleted and null returned.
    if (data != nullptr && !data->setData(mpData, mSize))
    {
        delete data;
        return nullptr;
    }
    return data;
}

char const* ZKUXMLBinaryData::read(char const* text)
{
    // Needed for "<![CDATA[]]>": setData leaves the payload alone for 0 bytes, so old data would
    // survive the read.
    clearData();
    char const* const start = ZKUXMLUtil::skipWhiteSpace(text);
    if (start == nullptr || !ZKUXMLUtil::stringEqual(start, kOpen, false))
    {
        return ZKUXMLUtil::fail(start);
    }
    char const* const bytes = start + kOpenLength;
    char const* const end = findClose(bytes);
    if (end == nullptr ||
        !setData(reinterpret_cast<unsigned char const*>(bytes), static_cast<unsigned long>(end - bytes)))
    {
        return ZKUXMLUtil::fail(start);
    }
    return end + kCloseLength;
}

void ZKUXMLBinaryData::write(IZKUSynchronousFile& file, int) const
{
    file.write(kOpen, kOpenLength);
    if (mSize > 0)
    {
        file.write(mpData, static_cast<unsigned int>(mSize));
    }
    file.write(kClose, kCloseLength);
}

void ZKUXMLBinaryData::writeToString(ZKString&, int) const {}

void ZKUXMLBinaryData::clearData()
{
    zkDeallocateMemory(mpData);
    mpData = nullptr;
    mSize = 0;
}

bool ZKUXMLBinaryData::setData(unsigned char const* bytes, unsigned long n)
{
    if (n == 0)
    {
        return true;
    }
    // The old payload is freed here before the copy, so bytes must not point into this node's own
    // data.
    unsigned char* const payload = overwriteData(n);
    if (payload == nullptr)
    {
        return false;
    }
    std::memcpy(payload, bytes, n);
    return true;
}

unsigned char* ZKUXMLBinaryData::overwriteData(unsigned long n)
{
    clearData();
    if (n == 0)
    {
        return nullptr;
    }
    mpData = static_cast<unsigned char*>(zkAllocateMemory(n, kAllocBucketXML));
    // The size follows the allocation, so a failure leaves an empty payload rather than a size
    // without bytes.
    mSize = mpData != nullptr ? n : 0;
    return mpData;
}

unsigned char* ZKUXMLBinaryData::appendData(unsigned long n)
{
    if (n == 0)
    {
        return nullptr;
    }
    // The old block is kept until the new one is filled, so a failed allocation changes nothing.
    // On success the data moves, and pointers from an earlier getData become invalid.
    auto* const grown = static_cast<unsigned char*>(zkAllocateMemory(mSize + n, kAllocBucketXML));
    if (grown == nullptr)
    {
        return nullptr;
    }
    if (mSize > 0)
    {
        std::memcpy(grown, mpData, mSize);
    }
    zkDeallocateMemory(mpData);
    mpData = grown;
    // Taken before mSize grows: adding 2 bytes to 3 returns offset 3 and leaves a size of 5.
    unsigned char* const added = mpData + mSize;
    mSize += n;
    return added;
}
