#pragma once
#include "core/file/ZKUFileMode.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStaticString.h"
#include "core/string/ZKString.h"

#include <vector>

class IZKFileAbstractionLayer;
class IZKUAsynchronousFile;
class ZKUFileFromMem;

// A package file read whole from the disc into one memory block, serving its members by path.
// Members are stored plain or as zlib streams. The package is validated before any member is served:
// the directories and every member's bytes must lie inside the package and every name must end
// within its field.
class QVPackageFileReader
{
public:
    struct ResourceTypeEntry
    {
        unsigned int id;
        char name[36];
    };

    struct FileDirectoryEntry
    {
        char path[256];
        unsigned int dataOffset;
        unsigned int storedSize;
        unsigned int unpackedSize;
        unsigned int compression;
        unsigned int secondType;
        unsigned int firstType;
    };

    using TypeNames = std::vector<ZKString, ZKAllocator<ZKString, kAllocBucketGeneral>>;

    explicit QVPackageFileReader(IZKFileAbstractionLayer* layer) : mpLayer(layer) {}
    ~QVPackageFileReader();
    QVPackageFileReader(QVPackageFileReader const&) = delete;
    QVPackageFileReader& operator=(QVPackageFileReader const&) = delete;

    // Opens the package and starts reading it whole; true when the read is under way.
    bool LoadFromFAL(char16_t const* path);
    // 0 failed, 1 done, 2 in progress.
    int IsLoaded();
    // Reads and checks the directories of a loaded package; false, with the error text set, for a
    // package that is damaged or not loaded.
    bool LoadDirectories();

    // Paths match whatever their letter case, as the disc's file system finds names; of two entries
    // with one path the first counts.
    bool FileExists(char const* path) const;
    bool GetFileDirectoryEntry(char const* path, FileDirectoryEntry& out) const;
    // The member's size once extracted; 0 when there is no such member.
    unsigned int GetDecompressedFileSize(char const* path) const;
    // Extracts a member into buffer, which is cleared first; its unused end stays zero.
    bool GetFileFromFAL(char16_t const* path, ZKUFileMode::eAccessMode access,
                        ZKUFileMode::eOpenMode openMode, unsigned char* buffer, unsigned int length);
    bool GetResourceTypeStringFromID(unsigned int id, ZKString& out) const;

    // Member-by-member walk through the file directory.
    void SetupFileLoading() { mFileCursor = 0; }
    bool HasMoreFiles() const { return mFileCursor < mFiles.size(); }
    void MoveToNextFile();
    bool GetCurrentFileName(ZKStaticString<256>& out) const;
    // Appends the names of the first, then the second type of the current member, each only when
    // its id is not 0 and the directory knows it.
    void GetCurrentFileResourceTypes(TypeNames& out) const;

    // The text of the last failure.
    ZKString const& getLastError() const { return mLastError; }

private:
    bool fail(char const* text);
    FileDirectoryEntry const* findEntry(char const* path) const;
    bool readDirectories(unsigned char const* bytes, unsigned int size);
    bool inflateMember(unsigned char const* stored, FileDirectoryEntry const& entry, unsigned char* buffer,
                       unsigned int length);

    IZKUAsynchronousFile* mpAsyncFile = nullptr;
    ZKUFileFromMem* mpPackage = nullptr;
    std::vector<ResourceTypeEntry, ZKAllocator<ResourceTypeEntry, kAllocBucketGeneral>> mTypes;
    std::vector<FileDirectoryEntry, ZKAllocator<FileDirectoryEntry, kAllocBucketGeneral>> mFiles;
    unsigned long mFileCursor = 0;
    // Where the data area starts in the package.
    unsigned long mDataStart = 0;
    ZKString mLastError;
    IZKFileAbstractionLayer* mpLayer;
};
