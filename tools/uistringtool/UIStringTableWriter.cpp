/*
 * Collects loc ids and texts in memory, then lays them out as one big-endian block. Each add
 * appends to an entry list and a shared run of 16-bit units, and write copies both out in the
 * order added.
 */
#include "UIStringTableWriter.h"

#include "core/file/ZKUBigEndian.h"

bool UIStringTableWriter::add(std::string const& id, std::u16string const& text)
{
    if (id.empty() || id.size() > kIdBytes)
    {
        mError = "the loc id \"" + id + "\" is empty or longer than 20 characters";
        return false;
    }
    if (mEntries.size() >= kMaxEntries || text.size() > 0xFFFF)
    {
        mError = "the table is full or the text of \"" + id + "\" too long";
        return false;
    }
    // The index counts 16-bit units, length unit included: after a first text "Zoo" (units 0 to
    // 3), the second entry gets 4.
    mEntries.push_back(Entry{id, static_cast<std::uint32_t>(mTexts.size())});
    mTexts.push_back(static_cast<char16_t>(text.size()));
    mTexts.insert(mTexts.end(), text.begin(), text.end());
    return true;
}

std::vector<std::uint8_t> UIStringTableWriter::write() const
{
    // The zero fill pads ids shorter than 20 bytes.
    std::vector<std::uint8_t> out(4 + mEntries.size() * (kIdBytes + 4) + mTexts.size() * 2, 0);
    ZKUBigEndian::write16(out.data(), 0xFEFF);
    ZKUBigEndian::write16(out.data() + 2, static_cast<unsigned>(mEntries.size()));
    std::uint8_t* entry = out.data() + 4;
    for (Entry const& e : mEntries)
    {
        std::copy(e.id.begin(), e.id.end(), entry);
        ZKUBigEndian::write32(entry + kIdBytes, e.index);
        entry += kIdBytes + 4;
    }
    for (char16_t unit : mTexts)
    {
        ZKUBigEndian::write16(entry, unit);
        entry += 2;
    }
    return out;
}
