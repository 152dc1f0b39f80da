/*
 * Checks three small kit services: chunk accounting, switching single reports off, and string
 * comparison that accepts null.
 */
#include "SceneFileTestSupport.h"
#include "physkit/hkString.h"
#include "physkit/hkThreadMemory.h"

#include <gtest/gtest.h>

TEST(KitServicesTest, ChunksAreFreedOnlyWithTheirSizeAndClass)
{
    hkThreadMemory& memory = hkThreadMemory::getInstance();
    // Measured as a difference, since the class may already hold bytes.
    std::size_t const before = memory.getAllocatedBytes(59);
    void* chunk = memory.allocateChunk(44, 59);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(memory.getAllocatedBytes(59), before + 44);
    {
        KitReports reports;
        // Wrong size, then wrong class: both are reported and leave the chunk allocated for the
        // proper free below.
        memory.deallocateChunk(chunk, 40, 59);
        memory.deallocateChunk(chunk, 44, 57);
        EXPECT_EQ(reports.messages.size(), 2u);
        EXPECT_EQ(memory.getAllocatedBytes(59), before + 44);
    }
    memory.deallocateChunk(chunk, 44, 59);
    EXPECT_EQ(memory.getAllocatedBytes(59), before);
}

TEST(KitServicesTest, ASwitchedOffReportReachesNobody)
{
    KitReports reports;
    hkError::setEnabled(0x1FF88F0E, false);
    hkError::report(0x1FF88F0E, "quiet");
    // Switched back on for the second report, and because the static setting would outlast this
    // test.
    hkError::setEnabled(0x1FF88F0E, true);
    hkError::report(0x1FF88F0E, "heard");
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0], "heard");
}

TEST(KitServicesTest, StringComparesTakeNullNames)
{
    EXPECT_EQ(hkString::strCmp("hkxCamera", "hkxCamera"), 0);
    EXPECT_NE(hkString::strCmp("hkxCamera", "hkxcamera"), 0);
    EXPECT_EQ(hkString::strCasecmp("hkxSkinBinding", "HKXSKINBINDING"), 0);
    // Null sorts before the empty string and equals only itself here.
    EXPECT_LT(hkString::strCmp(nullptr, ""), 0);
    EXPECT_EQ(hkString::strCmp(nullptr, nullptr), 0);
}
