/*
 * Loads a package into one 32-byte aligned block with a background read, then serves its members
 * from that block by path or by a cursor walk. LoadFromFAL starts the read and IsLoaded polls it.
 * LoadDirectories must wait until IsLoaded answers 1, because it parses the block without asking
 * whether the read has ended. It fills the type and file tables that the lookups, extraction and
 * walk share. Extraction then only copies or inflates out of the block and touches the disc no
 * more.
 */
#include "core/file/QVPackageFileReader.h"

#include "core/file/FALOpenFlags.h"
#include "core/file/FALPath.h"
#include "core/file/IFALFileHandleAsynchronous.h"
#include "core/file/IZKFileAbstractionLayer.h"
#include "core/file/QVPackageFormat.h"
#include "core/file/ZKUAsynchronousFile.h"
#include "core/file/ZKUBigEndian.h"
#include "core/file/ZKUFileFromMem.h"
#include "core/memory/ZKMemoryOperators.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace
{
constexpr eAllocBucket kPackageObjectBucket = static_cast<eAllocBucket>(70);
constexpr eAllocBucket kPackageBlockBucket = static_cast<eAllocBucket>(37);
constexpr unsigned int kPackageAlignment = 32;

constexpr char const* kCannotOpen = "Could not open package to read file content.";
constexpr char const* kDamaged = "Package directory does not fit the package.";
constexpr char const* kReadOnly = "Only read access mode is supported in Pmr game.";
constexpr char const* kInvalidArguments =
    "Cannot extract file with invalid filename or invalid output buffer.";
constexpr char const* kNoSuchFile = "Requested file does not exist in this package.";
constexpr char const* kInflateFailed = "Failed to inflate compressed file content.";

// Copies a name field that must end within its bytes; false when it does not.
template <unsigned int N> bool copyName(unsigned char const* field, char (&out)[N])
{
    // The terminator is looked for before the copy, so a name that reaches a table can be compared
    // and assigned as a C string without running past its array.
    if (std::memchr(field, 0, N) == nullptr)
    {
        return false;
    }
    std::memcpy(out, field, N);
    return true;
}
} // namespace

QVPackageFileReader::~QVPackageFileReader()
{
    // The read in flight ends with its handle, before its block goes.
    delete mpAsyncFile;
    delete mpPackage;
}

// Answers false so that a caller can record the text and return the failure in one statement.
bool QVPackageFileReader::fail(char const* text)
{
    mLastError = text;
    return false;
}

bool QVPackageFileReader::LoadFromFAL(char16_t const* path)
{
    IFALFileHandleAsynchronous* handle = nullptr;
    if (mpLayer == nullptr ||
        mpLayer->openAsynchronousFile(path, kFALOpenRead, handle) != kFileErrorSuccess || handle == nullptr)
    {
        delete handle;
        return fail(kCannotOpen);
    }
    unsigned int const size = static_cast<unsigned int>(handle->size());
    // The old file goes before the old block, as in the destructor, since a read still in flight
    // would write into that block.
    delete mpAsyncFile;
    delete mpPackage;
    mpPackage = new (kPackageObjectBucket) ZKUFileFromMem(size, kPackageBlockBucket, kPackageAlignment);
    mpAsyncFile = new (kPackageObjectBucket) ZKUAsynchronousFile(handle);
    // The file object owns the handle once it exists; when its allocation failed, the handle still
    // has to be deleted here.
    if (mpAsyncFile == nullptr)
    {
        delete handle;
    }
    // Disc reads take lengths in multiples of 32, so the length is rounded up: 100 bytes become
    // (100 + 31) / 32 * 32 = 128. The block is raised to the same multiple and has room for the
    // extra bytes.
    unsigned int const readLength = (size + kPackageAlignment - 1) / kPackageAlignment * kPackageAlignment;
    if (mpAsyncFile == nullptr || mpPackage == nullptr || !mpPackage->isValid() ||
        mpAsyncFile->read(mpPackage->getBuffer(), readLength) != 2)
    {
        // With the block gone, IsLoaded answers 0 and LoadDirectories fails, so a read that never
        // started cannot pass for a loaded package.
        delete mpPackage;
        mpPackage = nullptr;
        return false;
    }
    return true;
}

int QVPackageFileReader::IsLoaded()
{
    return mpAsyncFile != nullptr && mpPackage != nullptr ? mpAsyncFile->isOperationCompleted() : 0;
}

bool QVPackageFileReader::LoadDirectories()
{
    mTypes.clear();
    mFiles.clear();
    mFileCursor = 0;
    if (mpPackage == nullptr || !mpPackage->isValid() ||
        !readDirectories(mpPackage->getBuffer(), mpPackage->size()))
    {
        // readDirectories may stop halfway through a table; clearing both keeps lookups from
        // finding entries of a rejected package.
        mTypes.clear();
        mFiles.clear();
        return fail(kDamaged);
    }
    return true;
}

bool QVPackageFileReader::readDirectories(unsigned char const* bytes, unsigned int size)
{
    using F = QVPackageFormat;
    if (size < F::kHeaderSize)
    {
        return false;
    }
    // The counts are widened to 64 bits because the products below can overflow 32: 268435456 file
    // entries of 288 bytes would wrap to 0 and pass the size check.
    unsigned long long const typeCount = ZKUBigEndian::read32(bytes + F::kHeaderTypeCount);
    unsigned long long const fileCount = ZKUBigEndian::read32(bytes + F::kHeaderFileCount);
    // Two types and three files give 16 + 2 * 40 + 3 * 288 = 960, the offset of the first data
    // byte.
    unsigned long long const dataStart =
        F::kHeaderSize + typeCount * F::kTypeEntrySize + fileCount * F::kFileEntrySize;
    if (dataStart > size)
    {
        return false;
    }
    // Reserving only after the size check bounds both counts by what the package can hold, so a
    // damaged count cannot ask for a huge table.
    mTypes.reserve(typeCount);
    unsigned char const* record = bytes + F::kHeaderSize;
    for (unsigned long long i = 0; i < typeCount; ++i, record += F::kTypeEntrySize)
    {
        ResourceTypeEntry& entry = mTypes.emplace_back();
        entry.id = ZKUBigEndian::read32(record + F::kTypeId);
        if (!copyName(record + F::kTypeName, entry.name))
        {
            return false;
        }
    }
    unsigned long long const dataSize = size - dataStart;
    mFiles.reserve(fileCount);
    // record is not reset: the type loop leaves it on the first file entry.
    for (unsigned long long i = 0; i < fileCount; ++i, record += F::kFileEntrySize)
    {
        FileDirectoryEntry& entry = mFiles.emplace_back();
        entry.dataOffset = ZKUBigEndian::read32(record + F::kFileDataOffset);
        entry.storedSize = ZKUBigEndian::read32(record + F::kFileStoredSize);
        entry.unpackedSize = ZKUBigEndian::read32(record + F::kFileUnpackedSize);
        entry.compression = ZKUBigEndian::read32(record + F::kFileCompression);
        entry.secondType = ZKUBigEndian::read16(record + F::kFileSecondType);
        entry.firstType = ZKUBigEndian::read16(record + F::kFileFirstType);
        // Offsets count from the data area, so the sum is held against dataSize, again in 64 bits.
        // With 149 data bytes, offset 100 and stored size 50 are refused.
        if (!copyName(record + F::kFilePath, entry.path) ||
            static_cast<unsigned long long>(entry.dataOffset) + entry.storedSize > dataSize)
        {
            return false;
        }
    }
    mDataStart = static_cast<unsigned long>(dataStart);
    return true;
}

// A linear search, first match first. The pointer leads into mFiles and holds only until
// LoadDirectories rebuilds that table.
QVPackageFileReader::FileDirectoryEntry const* QVPackageFileReader::findEntry(char const* path) const
{
    auto const found = std::ranges::find_if(mFiles, [path](FileDirectoryEntry const& entry)
                                            { return strcasecmp(entry.path, path) == 0; });
    return found != mFiles.end() ? &*found : nullptr;
}

bool QVPackageFileReader::FileExists(char const* path) const
{
    return findEntry(path) != nullptr;
}

bool QVPackageFileReader::GetFileDirectoryEntry(char const* path, FileDirectoryEntry& out) const
{
    FileDirectoryEntry const* entry = findEntry(path);
    if (entry != nullptr)
    {
        out = *entry;
    }
    return entry != nullptr;
}

unsigned int QVPackageFileReader::GetDecompressedFileSize(char const* path) const
{
    FileDirectoryEntry const* entry = findEntry(path);
    if (entry == nullptr)
    {
        return 0;
    }
    return entry->compression == QVPackageFormat::kCompressionZlib ? entry->unpackedSize : entry->storedSize;
}

bool QVPackageFileReader::GetFileFromFAL(char16_t const* path, ZKUFileMode::eAccessMode access,
                                         ZKUFileMode::eOpenMode, unsigned char* buffer, unsigned int length)
{
    if (access != ZKUFileMode::kAccessRead)
    {
        return fail(kReadOnly);
    }
    if (path == nullptr || buffer == nullptr || length == 0)
    {
        return fail(kInvalidArguments);
    }
    // Cleared before the lookup, so an unknown path leaves zeros, whereas the argument failures
    // above leave the buffer untouched.
    std::memset(buffer, 0, length);
    FALPath name;
    // A path that FALPath cannot take is reported like a missing member.
    FileDirectoryEntry const* entry = name.set(path) ? findEntry(name.c_str()) : nullptr;
    if (entry == nullptr)
    {
        return fail(kNoSuchFile);
    }
    unsigned char const* stored = mpPackage->getBuffer() + mDataStart + entry->dataOffset;
    if (entry->compression == QVPackageFormat::kCompressionZlib)
    {
        return inflateMember(stored, *entry, buffer, length);
    }
    // A plain member is copied whole or not at all; a longer buffer is fine.
    if (entry->storedSize > length)
    {
        return fail(kInvalidArguments);
    }
    std::memcpy(buffer, stored, entry->storedSize);
    return true;
}

bool QVPackageFileReader::inflateMember(unsigned char const* stored, FileDirectoryEntry const& entry,
                                        unsigned char* buffer, unsigned int length)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
    {
        return fail(kInflateFailed);
    }
    // The whole stream is in memory: one call inflates it, and it must end within its stored bytes
    // and within the buffer. Running out of either first, like any error zlib reports, means the
    // member is damaged.
    stream.next_in = stored;
    stream.avail_in = entry.storedSize;
    stream.next_out = buffer;
    stream.avail_out = length;
    // Z_FINISH yields Z_STREAM_END only when the stream is complete. The output limit is the
    // caller's length, not the directory's unpacked size, and a failure can leave part of the
    // output in the buffer.
    int const result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END || fail(kInflateFailed);
}

bool QVPackageFileReader::GetResourceTypeStringFromID(unsigned int id, ZKString& out) const
{
    auto const found =
        std::ranges::find_if(mTypes, [id](ResourceTypeEntry const& entry) { return entry.id == id; });
    if (found == mTypes.end())
    {
        return false;
    }
    out = found->name;
    return true;
}

void QVPackageFileReader::MoveToNextFile()
{
    // The cursor stops at the table's size, where HasMoreFiles turns false, so extra calls do no
    // harm.
    if (HasMoreFiles())
    {
        ++mFileCursor;
    }
}

bool QVPackageFileReader::GetCurrentFileName(ZKStaticString<256>& out) const
{
    if (!HasMoreFiles())
    {
        return false;
    }
    out = mFiles[mFileCursor].path;
    return true;
}

void QVPackageFileReader::GetCurrentFileResourceTypes(TypeNames& out) const
{
    if (!HasMoreFiles())
    {
        return;
    }
    ZKString name;
    // The first type comes before the second, although the record stores them the other way round.
    for (unsigned int id : {mFiles[mFileCursor].firstType, mFiles[mFileCursor].secondType})
    {
        if (id != 0 && GetResourceTypeStringFromID(id, name))
        {
            out.push_back(name);
        }
    }
}
