#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a binary string table (docs/ui-string-table-format.md): byte-order mark 0xFEFF, entry
// count, entries of a 20-byte loc id and a text index, then the texts as length and UTF-16 units.
class UIStringTableWriter
{
public:
    static constexpr unsigned kIdBytes = 20;
    static constexpr unsigned kMaxEntries = 32767;

    // False with the reason when the id is empty, longer than 20 bytes, or the table is full.
    bool add(std::string const& id, std::u16string const& text);
    std::vector<std::uint8_t> write() const;
    std::string const& getError() const { return mError; }

private:
    struct Entry
    {
        std::string id;
        std::uint32_t index;
    };

    std::vector<Entry> mEntries;
    std::vector<char16_t> mTexts;
    std::string mError;
};
