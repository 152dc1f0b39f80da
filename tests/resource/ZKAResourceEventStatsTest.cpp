/*
 * Checks the figures kept about resource loading: cache queries, loads and unloads, loads by type,
 * and files that were read from outside packfiles. Totals grow with each recorded load, while
 * resident figures fall again on an unload and peaks keep the highest resident value reached.
 * Paths read from outside packfiles are gathered with their types until they are cleared, and the
 * report writes them to the fixture's writer as one entry per path.
 */
#include "resource/ZKAResourceEventStats.h"
#include "ResourceTestSupport.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ZKAResourceEventStatsTest : public ::testing::Test
{
protected:
    RecordingReportWriter mWriter;
    // Reports go to mWriter, which is declared first and therefore outlives the statistics.
    ZKAResourceEventStats mStats{mWriter, false};
};

TEST_F(ZKAResourceEventStatsTest, CountsQueriesHitsAndMisses)
{
    mStats.recordCacheQuery(true);
    mStats.recordCacheQuery(true);
    mStats.recordCacheQuery(false);
    EXPECT_EQ(mStats.getCacheQueries(), 3u);
    EXPECT_EQ(mStats.getCacheHits(), 2u);
    EXPECT_EQ(mStats.getCacheMisses(), 1u);
}

TEST_F(ZKAResourceEventStatsTest, UnloadsReturnResidentFiguresWhileTotalsKeepCounting)
{
    TestResource big(ZKUResourceName(u"big.xml"));
    big.text = std::string(300, 'x');
    TestResource small(ZKUResourceName(u"small.xml"));
    small.text = "abc";

    // The total counts the reload of big in full: 300 + 3 + 300 = 603 bytes in three loads. The
    // unload takes 300 off the resident bytes and the reload puts them back, giving 303, which
    // equals the peak reached before the unload.
    mStats.recordResourceLoaded(big);
    mStats.recordResourceLoaded(small);
    mStats.recordResourceUnloaded(big);
    mStats.recordResourceLoaded(big);

    EXPECT_EQ(mStats.getTotalLoads(), 3u);
    EXPECT_EQ(mStats.getTotalBytes(), 603u);
    EXPECT_EQ(mStats.getResidentBytes(), 303u);
    EXPECT_EQ(mStats.getResidentCount(), 2u);
    EXPECT_EQ(mStats.getPeakBytes(), 303u);
    EXPECT_EQ(mStats.getPeakCount(), 2u);
}

TEST_F(ZKAResourceEventStatsTest, CountsLoadsByTypeAndNamesEachPropertyMapOnce)
{
    TestResource keys(ZKUResourceName(u"properties/propertykeys.xml"), kResourceTypePMap);
    TestResource tokens(ZKUResourceName(u"economy/tokenconstants.pmp"), kResourceTypePMap);
    TestResource text(ZKUResourceName(u"notes.xml"));
    // keys comes twice, so three property-map loads are counted but only two names are listed. The
    // XML resource counts under its own type and does not enter the list of maps.
    for (TestResource const* loaded : {&keys, &text, &tokens, &keys})
    {
        mStats.recordResourceLoaded(*loaded);
    }
    EXPECT_EQ(mStats.getLoads(kResourceTypePMap), 3u);
    EXPECT_EQ(mStats.getLoads(kResourceTypeXml), 1u);
    EXPECT_EQ(mStats.getLoads(kResourceTypeTexture), 0u);
    // A cast can produce a type that was never recorded; the query answers 0 for it, as it does
    // for textures.
    EXPECT_EQ(mStats.getLoads(static_cast<ZKUResourceType>(99)), 0u);
    EXPECT_EQ(mStats.getLoadedMaps(), (ZKAResourceEventStats::MapNames{keys.getResourceName().getToken(),
                                                                       tokens.getResourceName().getToken()}));
}

TEST_F(ZKAResourceEventStatsTest, EmptyListReportsOneLine)
{
    // False tells the caller that nothing was listed, though one line is written all the same.
    EXPECT_FALSE(mStats.reportMissingResources());
    EXPECT_EQ(mWriter.lines, std::vector<std::string>{"No missing resources.\n"});
}

TEST_F(ZKAResourceEventStatsTest, ReportListsEachPathOnceWithItsTypes)
{
    mStats.recordMissingResourcePathAndType(ZKUnicodeStringToken(u"00_retail/config/00_retail/ui.xml"),
                                            kResourceTypeXml);
    mStats.recordMissingResourcePathAndType(ZKUnicodeStringToken(u"00_retail/objects/00_retail/panda.pmp"),
                                            kResourceTypePMap);
    // Repeats a path and type already recorded, which must change nothing. The next call adds a
    // second type to the same path, so ui.xml ends as one entry with "xml,raw", although panda.pmp
    // was recorded in between.
    mStats.recordMissingResourcePathAndType(ZKUnicodeStringToken(u"00_retail/config/00_retail/ui.xml"),
                                            kResourceTypeXml);
    mStats.recordMissingResourcePathAndType(ZKUnicodeStringToken(u"00_retail/config/00_retail/ui.xml"),
                                            kResourceTypeRaw);

    EXPECT_TRUE(mStats.reportMissingResources());
    EXPECT_EQ(mWriter.lines,
              (std::vector<std::string>{
                  "These resources were loaded directly from disk instead of from packfiles:\n\n",
                  "\t\t<Files Include=\"00_retail/config/00_retail/ui.xml\">\n",
                  "\t\t\t<Type>xml,raw</Type>\n",
                  "\t\t</Files>\n",
                  "\n",
                  "\t\t<Files Include=\"00_retail/objects/00_retail/panda.pmp\">\n",
                  "\t\t\t<Type>PMap</Type>\n",
                  "\t\t</Files>\n",
                  "\n",
              }));

    // After the clear the report has no path left to list and returns false again.
    mStats.clearMissingResources();
    mWriter.lines.clear();
    EXPECT_FALSE(mStats.reportMissingResources());
}
} // namespace
