/*
 * Splits a raw property's payload at the first zero byte into a name and the value's bytes.
 */
#include "property/xml/ZKBinaryPropertyHeader.h"

#include "core/string/ZKString.h"

#include <algorithm>
#include <cstring>

bool ZKBinaryPropertyHeader::load(unsigned char const* data, unsigned long size)
{
    if (data == nullptr)
    {
        return false;
    }
    // The extra byte leaves room for the terminator: a name of 511 bytes with its zero at index
    // 511 is still accepted.
    unsigned long const searched = std::min(size, kMaxNameLength + 1);
    auto const* const end = static_cast<unsigned char const*>(std::memchr(data, 0, searched));
    if (end == nullptr)
    {
        return false;
    }
    auto const length = static_cast<unsigned long>(end - data);
    ZKString name;
    name.set(reinterpret_cast<char const*>(data), length);
    mName = ZKPropertyKey(ZKStringToken(name));
    // For "int", a zero byte and 4 value bytes, size is 8 and length 3, giving offset 4 and data
    // size 4.
    mDataOffset = length + 1;
    mDataSize = size - length - 1;
    return true;
}
