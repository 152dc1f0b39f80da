#pragma once
// Fakes of the file system, a drive and the resource manager for the resource tests. Files are
// in-memory files (see the XML tests) made afresh at each open.
#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUFileSystemDrive.h"
#include "core/file/ZKUResourceName.h"
#include "core/xml/XMLTestSupport.h"
#include "support/NullResourceManager.h"

#include <map>
#include <string>
#include <vector>

// The files of a file system or a drive, with a record of every open.
struct FakeFileSource
{
    struct Open
    {
        std::u16string name;
        ZKUFileMode::eAccessMode access;
        ZKUFileMode::eOpenMode openMode;
        eAllocBucket bucket;
    };

    // A file for a name in files; the null file (not valid) for any other name. readLimit stops
    // reads short, as a damaged disc would.
    IZKUSynchronousFile* open(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                              ZKUFileMode::eOpenMode openMode, eAllocBucket bucket)
    {
        std::u16string const key(name.c_str());
        opens.push_back({key, access, openMode, bucket});
        auto const found = files.find(key);
        auto* file = new MemoryFile(found != files.end() ? found->second : std::string());
        file->valid = found != files.end();
        file->readLimit = readLimit;
        return file;
    }

    std::map<std::u16string, std::string> files;
    std::vector<Open> opens;
    unsigned int readLimit = ~0u;
};

class FakeFileSystem : public IZKUFileSystem, public FakeFileSource
{
public:
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                  ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) override
    {
        return open(name, access, openMode, bucket);
    }
    void closeFile(IZKUSynchronousFile* file) override
    {
        ++closes;
        delete file;
    }
    bool fileExists(ZKUnicodeString const& name) override { return files.contains(name.c_str()); }
    IZKUSynchronousFile* createFile(ZKUnicodeString const& name, ZKUFileMode::eOpenMode openMode,
                                    eAllocBucket bucket) override
    {
        return open(name, ZKUFileMode::kAccessCreate, openMode, bucket);
    }
    void mountDrive(IZKUFileSystemDrive*) override {}
    void mountDriveLowestPriority(IZKUFileSystemDrive*) override {}
    void dismountDrive(IZKUFileSystemDrive*) override {}
    bool fileExistsWithPermutations(ZKUnicodeString& name, IFilenamePermutations&, eDriveFilter) override
    {
        return fileExists(name);
    }

    int closes = 0;
};

// A package-like drive: not writable, answers no search of directories only.
class FakeDrive : public IZKUFileSystemDrive, public FakeFileSource
{
public:
    bool fileExists(ZKUnicodeString const& name) override { return files.contains(name.c_str()); }
    bool isWritable() override { return false; }
    bool fileExistsWithPermutations(ZKUnicodeString& name,
                                    IZKUFileSystem::IFilenamePermutations& permutations,
                                    IZKUFileSystem::eDriveFilter filter) override
    {
        ++searches;
        if (filter == IZKUFileSystem::kDriveFilterDirectories)
        {
            return false;
        }
        return findFirstExistingPermutation(name, permutations);
    }
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                  ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) override
    {
        return open(name, access, openMode, bucket);
    }

    int searches = 0;
};

// Adds ".xml" to names without a dot and refuses names that start with "bad".
class FakeResourceManager : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return nullptr;
    }
    bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name, ZKUResourceType type) const override
    {
        lastType = type;
        std::u16string const text(name.getStr().c_str());
        if (text.starts_with(u"bad"))
        {
            return false;
        }
        path = name.getStr();
        if (text.find(u'.') == std::u16string::npos)
        {
            path.append(u".xml");
        }
        return true;
    }

    mutable ZKUResourceType lastType = kResourceTypeRaw;
};
