/*
 * Runs a table of storage results through handleError and toFileError, which must agree on the
 * error code, while handleError also tells success from failure. Zero, a positive result and -6
 * count as success; the other negative results in the table do not.
 */
#include "core/file/WiiHardDriveErrorUtils.h"

#include <gtest/gtest.h>

namespace
{
TEST(WiiHardDriveErrorUtilsTest, MapsEveryStorageResult)
{
    struct Case
    {
        int result;
        eFileError code;
        bool success;
    };
    Case const cases[] = {
        {0, kFileErrorSuccess, true},
        {4096, kFileErrorSuccess, true},
        {-1, kFileErrorAccessDenied, false},
        {-2, kFileErrorBusy, false},
        {-3, kFileErrorBusy, false},
        {-4, kFileErrorCorrupt, false},
        {-5, kFileErrorFatal, false},
        {-6, kFileErrorSuccess, true},
        {-8, kFileErrorInvalidUse, false},
        {-9, kFileErrorOutOfSpace, false},
        {-10, kFileErrorInvalidUse, false},
        {-11, kFileErrorOutOfEntries, false},
        {-12, kFileErrorFileNotFound, false},
        {-14, kFileErrorInvalidUse, false},
        {-15, kFileErrorCorrupt, false},
        {-64, kFileErrorUndetermined, false},
        {-128, kFileErrorFatal, false},
        // Failures without a meaning of their own never read as success.
        {-7, kFileErrorUndetermined, false},
        {-13, kFileErrorUndetermined, false},
        {-99, kFileErrorUndetermined, false},
    };
    for (Case const& c : cases)
    {
        // Starts as success, so a failure that handleError forgot to write would show up as a
        // wrong code in the next check but one.
        eFileError code = kFileErrorSuccess;
        EXPECT_EQ(WiiHardDriveErrorUtils::handleError(c.result, code), c.success) << c.result;
        EXPECT_EQ(code, c.code) << c.result;
        EXPECT_EQ(WiiHardDriveErrorUtils::toFileError(c.result), c.code) << c.result;
    }
}
} // namespace
