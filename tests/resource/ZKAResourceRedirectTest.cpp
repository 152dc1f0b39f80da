/*
 * Checks how a redirect table turns one resource name into another, and which names it leaves
 * alone. The fixture builds a table map in memory from pairs of text, hands it to a redirect
 * object together with a recording error handler, and asks for names through one helper that
 * returns both the answer and the output text. The tests then read the table size, the lookups and
 * the recorded reports, so a skipped entry shows up both as a missing redirect and as a report.
 */
#include "resource/ZKAResourceRedirect.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/MessageTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class ZKAResourceRedirectTest : public PropertyMapTest
{
protected:
    // A table file's map: "Redirection" with one entry per pair; a null text leaves its key out.
    ZKURefCountedPtr<IZKPropertyMap>
    table(std::vector<std::pair<char16_t const*, char16_t const*>> const& pairs)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // The vector is held by a counted pointer from the start, because the map shares it once
        // it is stored under the redirection key.
        ZKURefCountedPtr<IZKPropertyVector> const entries(new (kAllocBucketGeneral) ZKPropertyVector);
        for (auto const& [from, to] : pairs)
        {
            ZKURefCountedPtr<IZKPropertyMap> const entry = newMap();
            if (from != nullptr)
            {
                entry->setProperty(kFromToken, ZKUnicodeString(from), kAllocBucketGeneral);
            }
            if (to != nullptr)
            {
                entry->setProperty(kToToken, ZKUnicodeString(to), kAllocBucketGeneral);
            }
            entries->addProperty(kPropertyType_propertymap, makeValue(entry));
        }
        map->setProperty(kRedirectionToken, entries, kAllocBucketGeneral);
        return map;
    }
    static std::pair<bool, std::u16string> redirect(ZKAResourceRedirect const& redirects,
                                                    char16_t const* name)
    {
        // The output starts with a marker text, so a miss that wrote to it would show up as
        // something other than "unchanged".
        ZKUnicodeString out(u"unchanged");
        bool const found = redirects.hasRedirect(ZKUnicodeString(name), out);
        return {found, out.c_str()};
    }

    RecordingErrorHandler mErrors;
};

TEST_F(ZKAResourceRedirectTest, MaterialFilesGoThroughTheEntryOfTheirStem)
{
    // The second entry has the extension in its key. A lookup of "materials/full.zkmat" searches
    // for the stem "materials/full", so that entry is not found.
    ZKAResourceRedirect const redirects(table({{u"materials/oldmat", u"materials/newmat"},
                                               {u"materials/full.zkmat", u"materials/other.zkmat"}}),
                                        mErrors);

    struct Case
    {
        char16_t const* name;
        bool found;
        char16_t const* out;
    };
    // The extension is matched without regard to case and comes back in lower case, whereas the
    // stem must match exactly: "materials/oldmat.ZKMAT" succeeds and "Materials/OldMat" does not.
    for (Case const& c : {Case{u"materials/oldmat.zkmat", true, u"materials/newmat.zkmat"},
                          Case{u"materials/oldmat.ZKMAT", true, u"materials/newmat.zkmat"},
                          Case{u"materials/oldmat", true, u"materials/newmat"},
                          Case{u"Materials/OldMat", false, u"unchanged"},
                          Case{u"materials/full.zkmat", false, u"unchanged"}, Case{u"", false, u"unchanged"}})
    {
        EXPECT_EQ(redirect(redirects, c.name), std::make_pair(c.found, std::u16string(c.out)))
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKAResourceRedirectTest, LaterEntryForTheSameNameWins)
{
    ZKAResourceRedirect const redirects(table({{u"a", u"b"}, {u"a", u"c"}}), mErrors);
    EXPECT_EQ(redirects.size(), 1u);
    EXPECT_EQ(redirect(redirects, u"a"), std::make_pair(true, std::u16string(u"c")));
}

TEST_F(ZKAResourceRedirectTest, NameMayBeItsOwnOutput)
{
    ZKAResourceRedirect const redirects(table({{u"materials/oldmat", u"materials/newmat"}}), mErrors);
    // The same string is input and output here, so the lookup has to be finished with the input
    // before the output is overwritten.
    ZKUnicodeString name(u"materials/oldmat.zkmat");
    EXPECT_TRUE(redirects.hasRedirect(name, name));
    EXPECT_EQ(std::u16string(name.c_str()), u"materials/newmat.zkmat");
}

TEST_F(ZKAResourceRedirectTest, MalformedTablesAreReportedAndSkipped)
{
    // Two of the three entries lack one half, giving two reports and a size of 1. The good entry
    // comes last, which shows that reading goes on after a bad one.
    ZKAResourceRedirect const partial(table({{u"x", nullptr}, {nullptr, u"y"}, {u"a", u"b"}}), mErrors);
    EXPECT_EQ(partial.size(), 1u);
    EXPECT_EQ(mErrors.reports.size(), 2u);
    EXPECT_EQ(redirect(partial, u"x"), std::make_pair(false, std::u16string(u"unchanged")));

    mErrors.reports.clear();
    ZKAResourceRedirect const noVector(newMap(), mErrors);
    EXPECT_EQ(noVector.size(), 0u);
    EXPECT_EQ(mErrors.reports,
              std::vector<std::string>{"Material redirect table without Redirection skipped."});

    mErrors.reports.clear();
    // A null table counts as no table at all: it gives an empty redirect object and, unlike a map
    // without the vector, no report.
    ZKAResourceRedirect const none(nullptr, mErrors);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(mErrors.reports.empty());
}
} // namespace
