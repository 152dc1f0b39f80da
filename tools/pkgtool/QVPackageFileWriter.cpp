#include "QVPackageFileWriter.h"

#include "core/file/QVPackageFormat.h"
#include "core/file/ZKUBigEndian.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace
{
// Writes text into a name field, zero-filled to its end.
void writeName(unsigned char* field, unsigned int size, std::string const& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), size - 1));
}
} // namespace

bool QVPackageFileWriter::fail(std::string text)
{
    mLastError = std::move(text);
    return false;
}

unsigned int QVPackageFileWriter::typeId(std::string const& name)
{
    auto const found = std::ranges::find(mTypes, name);
    if (found == mTypes.end())
    {
        mTypes.push_back(name);
        return static_cast<unsigned int>(mTypes.size());
    }
    return static_cast<unsigned int>(found - mTypes.begin()) + 1;
}

bool QVPackageFileWriter::addFile(std::string const& path, std::span<unsigned char const> bytes,
                                  bool compress, std::vector<std::string> const& types)
{
    if (path.empty() || path.size() >= QVPackageFormat::kFilePathSize || path.find('\0') != std::string::npos)
    {
        return fail("path does not fit a package entry: " + path);
    }
    if (types.size() > 2)
    {
        return fail("more than two resource types for " + path);
    }
    for (std::string const& type : types)
    {
        if (type.empty() || type.size() >= QVPackageFormat::kTypeNameSize)
        {
            return fail("resource type name does not fit a package entry: " + type);
        }
    }
    Member member{path, {}, static_cast<unsigned int>(bytes.size()), compress, 0, 0};
    if (compress)
    {
        uLongf storedSize = compressBound(static_cast<uLong>(bytes.size()));
        member.stored.resize(storedSize);
        if (compress2(member.stored.data(), &storedSize, bytes.data(), static_cast<uLong>(bytes.size()),
                      Z_BEST_COMPRESSION) != Z_OK)
        {
            return fail("zlib could not compress " + path);
        }
        member.stored.resize(storedSize);
    }
    else
    {
        member.stored.assign(bytes.begin(), bytes.end());
    }
    if (!types.empty())
    {
        member.firstType = typeId(types[0]);
    }
    if (types.size() > 1)
    {
        member.secondType = typeId(types[1]);
    }
    mMembers.push_back(std::move(member));
    return true;
}

std::vector<unsigned char> QVPackageFileWriter::write() const
{
    using F = QVPackageFormat;
    std::size_t const directories =
        F::kHeaderSize + mTypes.size() * F::kTypeEntrySize + mMembers.size() * F::kFileEntrySize;
    std::size_t dataSize = 0;
    for (Member const& member : mMembers)
    {
        dataSize += member.stored.size();
    }
    std::vector<unsigned char> out(directories + dataSize, 0);

    unsigned char* record = out.data();
    ZKUBigEndian::write16(record + F::kHeaderVersion, 1);
    ZKUBigEndian::write16(record + F::kHeaderFlags, 0);
    ZKUBigEndian::write32(record + F::kHeaderDataSize, static_cast<unsigned int>(dataSize));
    ZKUBigEndian::write32(record + F::kHeaderTypeCount, static_cast<unsigned int>(mTypes.size()));
    ZKUBigEndian::write32(record + F::kHeaderFileCount, static_cast<unsigned int>(mMembers.size()));
    record += F::kHeaderSize;

    for (std::size_t i = 0; i < mTypes.size(); ++i, record += F::kTypeEntrySize)
    {
        ZKUBigEndian::write32(record + F::kTypeId, static_cast<unsigned int>(i + 1));
        writeName(record + F::kTypeName, F::kTypeNameSize, mTypes[i]);
    }

    unsigned int dataOffset = 0;
    for (std::size_t i = 0; i < mMembers.size(); ++i, record += F::kFileEntrySize)
    {
        Member const& member = mMembers[i];
        unsigned int const storedSize = static_cast<unsigned int>(member.stored.size());
        ZKUBigEndian::write32(record + F::kFileNumber, static_cast<unsigned int>(i));
        writeName(record + F::kFilePath, F::kFilePathSize, member.path);
        ZKUBigEndian::write32(record + F::kFileDataOffset, dataOffset);
        ZKUBigEndian::write32(record + F::kFileStoredSize, storedSize);
        ZKUBigEndian::write32(record + F::kFileUnpackedSize, member.unpackedSize);
        ZKUBigEndian::write32(record + F::kFileCompression,
                              member.compressed ? F::kCompressionZlib : F::kCompressionNone);
        ZKUBigEndian::write16(record + F::kFileSecondType, member.secondType);
        ZKUBigEndian::write16(record + F::kFileFirstType, member.firstType);
        std::ranges::copy(member.stored, out.begin() + static_cast<long>(directories + dataOffset));
        dataOffset += storedSize;
    }
    return out;
}
