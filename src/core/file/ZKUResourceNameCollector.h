#pragma once
#include "core/file/ZKUResourceType.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"

#include <set>

class IZKUResourceManager;

// Gathers the files that data refers to by resource name: each name becomes the file name the
// resource manager would open for it under the collector's type.
class ZKUResourceNameCollector
{
public:
    // Text order; the null string first.
    struct TextLess
    {
        bool operator()(ZKUnicodeString const& a, ZKUnicodeString const& b) const;
    };
    static constexpr eAllocBucket kAllocBucketFileNames = kAllocBucketNew;
    using FileNames =
        std::set<ZKUnicodeString, TextLess, ZKAllocator<ZKUnicodeString, kAllocBucketFileNames>>;

    ZKUResourceNameCollector(IZKUResourceManager const& manager, ZKUResourceType type)
        : mManager(manager), mType(type)
    {
    }

    // Adds the name's file name once. A name the manager cannot turn into a file name is left out,
    // since it names no file.
    void addResourceName(ZKUnicodeString const& name);
    FileNames const& getFileNames() const { return mFileNames; }

private:
    IZKUResourceManager const& mManager;
    FileNames mFileNames;
    ZKUResourceType mType;
};
