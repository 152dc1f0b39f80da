#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"

#include <vector>

class IZKUResourceManager;

// The SKU folders of content paths: a file of a resource name lies under a root SKU folder and,
// just above the file, a leaf SKU folder ("root/dir/leaf/file"). Names and SKUs are lower case.
class IZKUSKUManager
{
public:
    using StringList = std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketGeneral>>;

    virtual ~IZKUSKUManager() = default;
    // Tries every root and leaf pair, root major, through the manager's plain existence test (the
    // extensions in order when the name has no '.'); on a hit name becomes the path found.
    virtual bool findFullFilenameWithSKUs(ZKUnicodeString& name, StringList const& extensions,
                                          IZKUResourceManager const& manager) const = 0;
    // The variant under the default SKU as both root and leaf.
    virtual void convertFilenameToIncludeDefaultSKUs(ZKUnicodeString& name) const = 0;
    // Takes a root SKU folder and the leaf SKU folder off a variant; other names stay as they are.
    virtual void removeSKUsFromFilename(ZKUnicodeString& name) const = 0;
    // Inserts leaf directly before the last separator ('/' or '\'); nothing without one.
    virtual void appendLeafSKU(ZKUnicodeString& name, ZKUnicodeString const& leaf) const = 0;
    // The last folder of the name ("" with fewer than two separators).
    virtual void extractLeafSKU(ZKUnicodeString const& name, ZKUnicodeString& leaf) const = 0;
    // root/dir/leaf/file, or root/leaf/file for a name without '/'.
    virtual void constructFilenameUsingSKUs(ZKUnicodeString const& name, ZKUnicodeString const& root,
                                            ZKUnicodeString const& leaf, ZKUnicodeString& out) const = 0;
    virtual StringList const& SKUs() const = 0;
};
