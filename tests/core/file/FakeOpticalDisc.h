/*
 * Implements the optical-disc service on top of the DVD functions, so file handles can be tested
 * against a folder. ZKDVDRead logs the request, then either fails or passes it to ZKDVDReadAsync,
 * whose direct callers are not logged. ZKDVDGetFileInfoStatus can be polled to see whether the
 * disc is idle again.
 */
#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IWiiOpticalDisc.h"

#include "console/DVD.h"

#include <utility>
#include <vector>

// An optical-disc service that reads the disc stand-in straight away and records each read as
// (length, offset). A test can make the next reads fail.
class FakeOpticalDisc : public IWiiOpticalDisc
{
public:
    DVDFileInfo* createDVDFileInfo() override { return new (kAllocBucketFileLayer) DVDFileInfo{0, 0, -1}; }
    bool ZKDVDOpen(char const* path, DVDFileInfo* info) override { return DVDOpen(path, info) != 0; }
    bool ZKDVDClose(DVDFileInfo* info) override { return DVDClose(info) != 0; }
    unsigned long ZKDVDRead(DVDFileInfo* info, void* buffer, unsigned long length, unsigned long offset,
                            bool waiting) override
    {
        // Logged before the failure check, so failed reads are in the list too.
        reads.emplace_back(length, offset);
        lastReadWaited = waiting;
        if (failReads)
        {
            return 0;
        }
        ZKDVDReadAsync(info, buffer, length, offset);
        return length;
    }
    bool ZKDVDReadAsync(DVDFileInfo* info, void* buffer, unsigned long length, unsigned long offset) override
    {
        // No callback is passed, so completion shows in the command block status. Length and
        // offset must fit s32.
        return DVDReadAsyncPrio(info, buffer, static_cast<s32>(length), static_cast<s32>(offset), nullptr,
                                2) != 0;
    }
    unsigned long ZKDVDGetLength(DVDFileInfo const* info) override { return info->length; }
    int ZKDVDGetFileInfoStatus(DVDFileInfo const* info) override
    {
        return DVDGetCommandBlockStatus(info) == kDVDStateIdle ? 1 : 2;
    }
    void setFullscreenErrorDisplayer(IZKFullscreenErrorDisplayer*) override {}
    bool handlePossibleReadError(bool) override { return true; }

    std::vector<std::pair<unsigned long, unsigned long>> reads;
    bool failReads = false;
    bool lastReadWaited = true;
};
