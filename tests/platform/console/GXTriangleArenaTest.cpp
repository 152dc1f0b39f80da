// The drawing workers' set-up storage: a primitive's triangles sorted into the bins of the bands of
// rows they touch, each triangle once a bin and in the order added, and bins that stay where they
// are while later primitives are set up.
#include "console/GXTriangleArena.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
constexpr u32 kShift = 4; // bands of 16 rows
constexpr u32 kBins = 33; // numbered modulo 33, as the frame buffer's 528 rows are

GXRasteriser::ScreenVertex const kCorner{};

GXRasteriser::Triangle rows(int64_t begin, int64_t end)
{
    GXRasteriser::Triangle t{};
    t.rowBegin = begin;
    t.rowEnd = end;
    t.v[0] = t.v[1] = t.v[2] = &kCorner;
    return t;
}

// Each bin's triangles as a row by row look at the rows each one covers finds them.
std::vector<std::vector<u32>> expectedBins(std::vector<std::pair<int64_t, int64_t>> const& triangles)
{
    std::vector<std::vector<u32>> bins(kBins);
    for (u32 i = 0; i < triangles.size(); ++i)
    {
        std::set<u32> touched;
        for (int64_t y = triangles[i].first; y < triangles[i].second; ++y)
        {
            touched.insert(static_cast<u32>(y >> kShift) % kBins);
        }
        for (u32 const bin : touched)
        {
            bins[bin].push_back(i);
        }
    }
    return bins;
}

std::vector<u32> binOf(u32 const* bins, u32 bin)
{
    GXTriangleArena::Bin const found = GXTriangleArena::binOf(bins, bin);
    return {found.indices, found.indices + found.count};
}

TEST(GXTriangleArenaTest, TrianglesGoOnceIntoEachBinOfTheBandsTheyTouchInTheOrderAdded)
{
    std::vector<std::pair<int64_t, int64_t>> const triangles = {
        {0, 16},    // band 0 alone
        {10, 40},   // bands 0 to 2
        {8, 536},   // the frame buffer's height: bands 0 to 33, the last numbered 0 again
        {520, 528}, // the last whole band
        {-20, 5},   // partly above the frame buffer: bins 2, 3 and 0, as a drawing target numbers them
        {100, 101}, // one row
    };
    GXTriangleArena arena;
    arena.beginPrimitive();
    for (auto const& [begin, end] : triangles)
    {
        arena.add(rows(begin, end));
    }
    u32 const* const bins = arena.bin(kShift, kBins);
    std::vector<std::vector<u32>> const expected = expectedBins(triangles);
    for (u32 bin = 0; bin < kBins; ++bin)
    {
        EXPECT_EQ(binOf(bins, bin), expected[bin]) << "bin " << bin;
    }
    EXPECT_EQ(binOf(bins, 0), (std::vector<u32>{0, 1, 2, 4}));
    EXPECT_EQ(binOf(bins, 6), (std::vector<u32>{2, 5}));
}

TEST(GXTriangleArenaTest, BinsStayWhereTheyAreWhileLaterPrimitivesAreSetUp)
{
    // Enough one-triangle primitives to fill several chunks of triangles and of bins.
    constexpr u32 kPrimitives = 30000;
    GXTriangleArena arena;
    std::vector<u32 const*> bins;
    std::vector<GXRasteriser::Triangle const*> triangles;
    for (u32 i = 0; i < kPrimitives; ++i)
    {
        arena.beginPrimitive();
        int64_t const row = i % 500;
        arena.add(rows(row, row + 20));
        triangles.push_back(arena.triangles());
        bins.push_back(arena.bin(kShift, kBins));
    }
    for (u32 i = 0; i < kPrimitives; ++i)
    {
        int64_t const row = i % 500;
        ASSERT_EQ(triangles[i]->rowBegin, row) << i;
        u32 const first = static_cast<u32>(row >> kShift);
        u32 const last = static_cast<u32>((row + 19) >> kShift);
        for (u32 bin = 0; bin < kBins; ++bin)
        {
            bool const touched = bin >= first && bin <= last;
            ASSERT_EQ(binOf(bins[i], bin), touched ? std::vector<u32>{0} : std::vector<u32>{}) << i << " " << bin;
        }
    }
}
} // namespace
