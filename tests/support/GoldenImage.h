#pragma once
// Compares a picture with a golden PNG in tests/fixtures/golden: every channel of every pixel may
// differ by up to the tolerance, and at most maxDiffering pixels may differ by more. On a mismatch
// the actual picture and a difference image (differing pixels red, others dimmed) are written as
// <name>.actual.png and <name>.diff.png into golden-failures/ under the working directory.
//
// ZK_UPDATE_GOLDENS=1 in the environment rewrites the golden from the picture instead of comparing
// (review the new golden before committing it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct GoldenPicture
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgb; // R, G, B per pixel, row-major
};

bool readPng(std::string const& path, GoldenPicture& picture);
bool writePng(std::string const& path, GoldenPicture const& picture);

::testing::AssertionResult matchesGolden(std::string const& name, GoldenPicture const& actual,
                                         int tolerance = 4, std::uint32_t maxDiffering = 0);
