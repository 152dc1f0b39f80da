/*
 * Checks the corner order of the indices written for a quad, and what ZKRGeometryData answers when
 * a subclass overrides nothing but submit.
 */
#include "render/ZKRGeometryCreationUtil.h"
#include "render/ZKRGeometryData.h"
#include "render/device/RALDeviceWii.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
TEST(ZKRGeometryCreationUtil, QuadSplitsAlongTheDiagonalFromTheSecondToTheThirdCorner)
{
    std::array<unsigned short, 6> out{};
    // Corners 0, 1, 4, 5 give the triangles 1-0-4 and 5-1-4, which share the edge 1-4.
    ZKRGeometryCreationUtil::createIndicesForQuad(0, 1, 4, 5, out[0], out[1], out[2], out[3], out[4], out[5]);
    EXPECT_EQ(out, (std::array<unsigned short, 6>{1, 0, 4, 5, 1, 4}));
}

TEST(ZKRGeometryData, BaseBehaviour)
{
    struct Plain : ZKRGeometryData
    {
        void submit(IRALDevice&) const override {}
    } plain;
    RALDeviceWii device(nullptr);
    EXPECT_TRUE(plain.prepare(device));
    EXPECT_EQ(plain.getBatchKey(), 0u);
    EXPECT_FALSE(plain.isSkinned());
    EXPECT_FALSE(plain.isStatic());
    EXPECT_EQ(plain.getMergeType(), 0u);
    EXPECT_FALSE(plain.addBatch(plain));
}
} // namespace
