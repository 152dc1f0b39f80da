#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

#include <utility>
#include <vector>

class IZKUResourceManager;

// One binary string table file (big-endian): byte-order mark, entry count N, N entries of a
// 20-byte loc id and a 32-bit index, then the text area of UTF-16 units, where a text is its
// length followed by its units. A short file gives the entries it holds whole; a look-up whose
// text would pass the end of the text area fails.
class ZKUIStringTable
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);
    static constexpr unsigned int kHeaderBytes = 4;
    static constexpr unsigned int kEntryBytes = 24;
    static constexpr unsigned int kIdBytes = 20;

    ZKUIStringTable(IZKUResourceManager& resourceManager, ZKUnicodeString const& file);
    ZKUIStringTable(ZKUIStringTable const&) = delete;
    ZKUIStringTable& operator=(ZKUIStringTable const&) = delete;
    ~ZKUIStringTable();

    // Empties the table and reads the file; a file that cannot be loaded leaves it empty, with a report.
    void initializeFromFileData(IZKUResourceManager& resourceManager, ZKUnicodeString const& file);
    // The same over the file's bytes.
    void initializeFromBytes(unsigned char const* bytes, unsigned int size);

    // True and out set when the id is present and its text lies within the text area; otherwise
    // false and out untouched.
    bool getStringFromLocID(ZKStringToken const& id, ZKUnicodeString& out) const;
    unsigned int getIdCount() const { return static_cast<unsigned int>(mIds.size()); }

    // A file name for a report line, without the system's text conversion: characters outside
    // ASCII become '?'.
    static ZKString asciiName(ZKUnicodeString const& file);

private:
    using IdIndex = std::pair<ZKStringToken, unsigned int>;

    void clear();

    std::vector<IdIndex, ZKAllocator<IdIndex, kAllocBucketUI>> mIds;
    char16_t* mpText = nullptr;
    unsigned int mTextUnits = 0;
};
