/*
 * Checks the string table that maps ids to texts held in a shared area of UTF-16 units, where an
 * entry's index points at a length unit followed by the text. Tables are filled from bytes or from
 * a named resource and then queried by id. Malformed bytes must yield fewer ids or failed lookups,
 * and a missing resource an empty table with a report.
 */
#include "ui/UITestSupport.h"
#include "ui/ZKUIStringTable.h"

#include <gtest/gtest.h>

namespace
{
// The output is filled beforehand, so a failed lookup can be seen to leave the caller's string as
// it was.
std::u16string lookUp(ZKUIStringTable const& table, char const* id, bool& found)
{
    ZKUnicodeString out;
    out.set(u"untouched");
    found = table.getStringFromLocID(ZKStringToken(id), out);
    return std::u16string(out.c_str(), out.length());
}

// The area needs its explicit length of 8, because the zero at unit 3 would otherwise end the
// string after "Hi".
TEST(ZKUIStringTableTest, LooksUpTextsByIdWithTheLaterEntryWinning)
{
    // Unit 0: "Hi" (length 2); unit 3: empty; unit 4: "Zoo".
    std::u16string const area(u"\x0002Hi\x0000\x0003Zoo", 8);
    MemoryRawResourceManager resources;
    ZKUIStringTable table(resources, ZKUnicodeString());
    std::vector<unsigned char> const bytes =
        uiStringTableBytes({{"GREETING", 0}, {"TWENTY_CHARACTERS_ID", 4}, {"EMPTY", 3}, {"GREETING", 4}}, area);
    table.initializeFromBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
    // Four entries give three ids: the second GREETING replaces the first, so its index 4 wins
    // over 0.
    EXPECT_EQ(table.getIdCount(), 3u);
    struct Case
    {
        char const* id;
        bool found;
        char16_t const* text;
    };
    for (Case const& c : {Case{"GREETING", true, u"Zoo"}, Case{"TWENTY_CHARACTERS_ID", true, u"Zoo"},
                          Case{"EMPTY", true, u""}, Case{"MISSING", false, u"untouched"}})
    {
        bool found = false;
        EXPECT_EQ(lookUp(table, c.id, found), c.text) << c.id;
        EXPECT_EQ(found, c.found) << c.id;
    }
}

TEST(ZKUIStringTableTest, ShortFilesAndIndicesPastTheTextAreaNeverReadOutOfBounds)
{
    UIReportCapture const reports;
    // LONG at unit 3 claims 9 units where two follow. FAR at 500 lies outside the area. LAST at 4
    // takes the letter Z as its length, 90, and runs past the end.
    std::u16string const area = u"\x0002Hi\x0009Zo";
    std::vector<unsigned char> const whole =
        uiStringTableBytes({{"A", 0}, {"LONG", 3}, {"FAR", 500}, {"LAST", 4}}, area);
    struct Case
    {
        char const* name;
        std::vector<unsigned char> bytes;
        unsigned ids;
    };
    // Four header bytes, one entry of 24 bytes and 10 bytes of the next: the partial entry must
    // not count.
    std::vector<unsigned char> const cut(whole.begin(), whole.begin() + 4 + 24 + 10);
    Case const cases[] = {
        {"whole file", whole, 4},
        {"cut inside the second entry", cut, 1},
        {"header only", std::vector<unsigned char>(whole.begin(), whole.begin() + 4), 0},
        {"shorter than the header", std::vector<unsigned char>(whole.begin(), whole.begin() + 3), 0},
        {"negative count", uiStringTableBytes({{"A", 0}}, area, -3), 0},
        {"count beyond the file", uiStringTableBytes({{"A", 0}}, area, 30000), 1},
    };
    MemoryRawResourceManager resources;
    for (Case const& c : cases)
    {
        ZKUIStringTable table(resources, ZKUnicodeString());
        table.initializeFromBytes(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
        // Entries with bad indices still count as ids; it is their lookup that fails. A count of
        // 30000 is cut to the one entry present.
        EXPECT_EQ(table.getIdCount(), c.ids) << c.name;
        bool found = false;
        for (char const* id : {"LONG", "FAR", "LAST"})
        {
            lookUp(table, id, found);
            EXPECT_FALSE(found) << c.name << " " << id;
        }
    }
    EXPECT_TRUE(reports.contains("declares 30000 texts but holds 1"));
}

TEST(ZKUIStringTableTest, AMissingFileGivesAnEmptyTableAndOneReport)
{
    UIReportCapture const reports;
    MemoryRawResourceManager resources;
    // The test resources are keyed by lower-case names, while the report below keeps the name as
    // it was requested.
    resources.files[u"ui/text/en/menu.uistr"] = uiStringTableBytes({{"A", 0}}, u"\x0001x");
    ZKUIStringTable const table(resources, ZKUnicodeString(u"UI/Text/en/Menu.uistr"));
    EXPECT_EQ(table.getIdCount(), 1u);
    ZKUIStringTable const missing(resources, ZKUnicodeString(u"UI/Text/en/Other.uistr"));
    EXPECT_EQ(missing.getIdCount(), 0u);
    // Comparing the whole list also proves that the table which did load reported nothing.
    EXPECT_EQ(reports.lines(), std::vector<std::string>{
                                   "The string table UI/Text/en/Other.uistr does not load; its texts are left out.\n"});
}
} // namespace
