/*
 * Serves a movie's bytes out of a resource already held in memory, so a read is a bounded copy and
 * a seek only moves an index. The position stays between 0 and the size, which Read relies on for
 * its subtraction. Close drops the resource; from then on the size is 0 and reads give nothing.
 */
#include "ui/ZKGFxFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

ZKGFxFile::ZKGFxFile(ZKURefCountedConstPtr<ZKRawResource> resource, ZKString const& path)
    : mResource(std::move(resource)), mPath(path)
{
}

int ZKGFxFile::Read(std::uint8_t* buffer, int count)
{
    if (!mResource || count <= 0)
    {
        return 0;
    }
    // With 10 bytes left, a request for 64 copies and returns 10.
    unsigned int const n = std::min(static_cast<unsigned int>(count), size() - mPosition);
    std::memcpy(buffer, mResource->getData() + mPosition, n);
    mPosition += n;
    return static_cast<int>(n);
}

int ZKGFxFile::Seek(int offset, int origin)
{
    long long base = 0;
    switch (origin)
    {
    case Seek_Set:
        break;
    case Seek_Cur:
        base = mPosition;
        break;
    case Seek_End:
        base = size();
        break;
    default:
        return 0;
    }
    mPosition = static_cast<unsigned int>(std::clamp(base + offset, 0LL, static_cast<long long>(size())));
    return static_cast<int>(mPosition);
}

std::int64_t ZKGFxFile::LSeek(std::int64_t offset, int origin)
{
    return Seek(static_cast<int>(static_cast<std::uint32_t>(offset)), origin);
}

bool ZKGFxFile::Close()
{
    mResource = nullptr;
    mPosition = 0;
    return true;
}
