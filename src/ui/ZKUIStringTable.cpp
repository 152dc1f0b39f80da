/*
 * Loads one table of localised texts and finds a text by its loc id. Loading decodes the
 * big-endian bytes into an id list, kept sorted and pairing each id with an index, and one block
 * of native UTF-16 units that the indices point into. A look-up searches the list, then reads the
 * text's length at the index. Each load clears the table first, so one object can be filled again.
 */
#include "ui/ZKUIStringTable.h"

#include "console/OS.h"
#include "core/file/ZKRawResource.h"
#include "core/file/ZKUBigEndian.h"
#include "core/memory/ZKMemory.h"
#include "core/string/ZKString.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>
#include <cstring>

ZKUIStringTable::ZKUIStringTable(IZKUResourceManager& resourceManager, ZKUnicodeString const& file)
{
    initializeFromFileData(resourceManager, file);
}

ZKUIStringTable::~ZKUIStringTable()
{
    clear();
}

void ZKUIStringTable::clear()
{
    mIds.clear();
    zkDeallocateMemory(mpText);
    // Nulled because both the destructor and later loads clear again and must not free the same
    // block twice.
    mpText = nullptr;
    mTextUnits = 0;
}

void ZKUIStringTable::initializeFromFileData(IZKUResourceManager& resourceManager, ZKUnicodeString const& file)
{
    clear();
    ZKURefCountedConstPtr<ZKRawResource> const raw =
        resourceManager.loadTypedConst<ZKRawResource>(ZKUResourceName(file), false, kResourceTypeRaw);
    if (!raw)
    {
        OSReport("The string table %s does not load; its texts are left out.\n", asciiName(file).c_str());
        return;
    }
    initializeFromBytes(raw->getData(), raw->getResourceSize());
}

ZKString ZKUIStringTable::asciiName(ZKUnicodeString const& file)
{
    ZKString text;
    for (char16_t const* c = file.c_str(); *c != u'\0'; ++c)
    {
        text.append(static_cast<char>(*c < 0x80 ? *c : u'?'));
    }
    return text;
}

void ZKUIStringTable::initializeFromBytes(unsigned char const* bytes, unsigned int size)
{
    clear();
    if (size < kHeaderBytes)
    {
        return;
    }
    // The count is signed: 0xFFFF reads as -1 and is then raised to 0 entries.
    int const declared = static_cast<short>(ZKUBigEndian::read16(bytes + 2));
    // Whole entries only: 60 bytes leave 56 after the header, so 2 are held even if 5 are
    // declared.
    unsigned int const held = (size - kHeaderBytes) / kEntryBytes;
    unsigned int const count = std::min(static_cast<unsigned int>(std::max(declared, 0)), held);
    if (count < static_cast<unsigned int>(std::max(declared, 0)))
    {
        OSReport("A string table declares %d texts but holds %u; the rest are left out.\n", declared, count);
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char const* const entry = bytes + kHeaderBytes + i * kEntryBytes;
        // The extra zero byte ends an id that fills all 20 bytes.
        char id[kIdBytes + 1] = {};
        std::memcpy(id, entry, kIdBytes);
        ZKStringToken const token(id);
        unsigned int const index = ZKUBigEndian::read32(entry + kIdBytes);
        auto const found = std::lower_bound(mIds.begin(), mIds.end(), token,
                                            [](IdIndex const& pair, ZKStringToken const& key) { return pair.first < key; });
        if (found != mIds.end() && found->first == token)
        {
            // A repeated id keeps one entry, with the index read last.
            found->second = index;
        }
        else
        {
            // Inserting at the lower bound keeps the order that both binary searches need.
            mIds.insert(found, IdIndex(token, index));
        }
    }
    // With 2 entries the texts start at byte 4 + 2 * 24 = 52.
    unsigned int const textStart = kHeaderBytes + count * kEntryBytes;
    mTextUnits = (size - textStart) / 2;
    if (mTextUnits == 0)
    {
        // The ids stay, but each look-up then fails the range test.
        return;
    }
    mpText = static_cast<char16_t*>(zkAllocateMemory(mTextUnits * sizeof(char16_t), kAllocBucketUI));
    if (mpText == nullptr)
    {
        mIds.clear();
        mTextUnits = 0;
        return;
    }
    for (unsigned int unit = 0; unit < mTextUnits; ++unit)
    {
        mpText[unit] = static_cast<char16_t>(ZKUBigEndian::read16(bytes + textStart + unit * 2));
    }
}

bool ZKUIStringTable::getStringFromLocID(ZKStringToken const& id, ZKUnicodeString& out) const
{
    auto const found = std::lower_bound(mIds.begin(), mIds.end(), id,
                                        [](IdIndex const& pair, ZKStringToken const& key) { return pair.first < key; });
    if (found == mIds.end() || !(found->first == id))
    {
        return false;
    }
    unsigned long const index = found->second;
    if (index >= mTextUnits)
    {
        return false;
    }
    unsigned long const length = mpText[index];
    // With 10 units and index 6, a length of 3 ends exactly at 10 and passes; a length of 4 fails.
    if (index + 1 + length > mTextUnits)
    {
        return false;
    }
    out.set(mpText + index + 1, length);
    return true;
}
