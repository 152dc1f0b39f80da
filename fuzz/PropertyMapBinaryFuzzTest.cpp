// The binary-map fuzz target reads the baked files of the sample disc to their end, so that
// mutations of real files reach past their first key.
#include "BinaryMapFuzzReader.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Returns a disc file's raw bytes for the test below, which runs them through the same reader as
// the fuzz target. A file that can't be opened gives an empty vector rather than an error, so
// callers have to check for that.
std::vector<std::uint8_t> fileBytes(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct DiscFileCase
{
    char const* path;
    unsigned long keys;
};

TEST(PropertyMapBinaryFuzzTest, BakedFilesOfTheSampleDiscReadToTheirEnd)
{
    DiscFileCase const cases[] = {
        {"/data/00_Retail/Economy/00_Retail/TokenConstants.pmp", 19},
        {"/data/00_Retail/Animals/StrongHoofed/00_Retail/StrongHoofedFamilyData.pmp", 19},
        {"/data/00_Retail/Animals/StrongHoofed/00_Retail/StrongHoofedEditorData.pmp", 3},
        {"/data/00_Retail/GameTasks/Family/00_Retail/AllFamiliesGameStateOperators.pmp", 1},
        {"/data/Config/SampleDisc.pmp", 6},
    };
    // One reader serves all the cases and its reports are not cleared between them.
    BinaryMapFuzzReader reader;
    for (DiscFileCase const& c : cases)
    {
        std::vector<std::uint8_t> const bytes = fileBytes(std::string(ZK_SAMPLE_DISC) + c.path);
        ASSERT_FALSE(bytes.empty()) << c.path;
        BinaryMapFuzzReader::Result const result = reader.read(bytes.data(), bytes.size());
        // Stops the test here on a null map, because the size check below dereferences it.
        ASSERT_TRUE(result.map) << c.path;
        EXPECT_EQ(result.end, bytes.size()) << c.path;
        EXPECT_EQ(result.map->size(), c.keys) << c.path;
        // The message is only built when the expectation fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(reader.errors.reports.empty()) << c.path << ": " << reader.errors.reports.front();
    }
    std::vector<std::uint8_t> const tokens =
        fileBytes(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/Economy/00_Retail/TokenConstants.pmp");
    // The fallback of 0 differs from the expected 20, so a missing key fails too.
    EXPECT_EQ(reader.read(tokens.data(), tokens.size()).map->getUnsignedInt(kHeartDeltaForTokenAwardToken, 0),
              20u);
}
} // namespace
