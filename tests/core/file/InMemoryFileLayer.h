#pragma once
// A file layer whose asynchronous files are byte strings held in memory, with the completion state
// of their reads and whether a read starts at all set by the caller. Reads copy at once and fill
// the rest of the requested length with zeros, as the disc does past a file's end.
#include "core/file/IFALFileHandleAsynchronous.h"
#include "core/file/IZKFileAbstractionLayer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class InMemoryFileLayer : public IZKFileAbstractionLayer
{
public:
    using Bytes = std::vector<unsigned char>;

    eFileError openSynchronousFile(char16_t const*, int, IFALFileHandleSynchronous*&) override
    {
        return kFileErrorUndetermined;
    }
    eFileError openAsynchronousFile(char16_t const* path, int flags,
                                    IFALFileHandleAsynchronous*& out) override
    {
        lastFlags = flags;
        auto const found = files.find(path);
        if (found == files.end())
        {
            return kFileErrorFileNotFound;
        }
        out = new Handle(found->second, *this);
        return kFileErrorSuccess;
    }
    eFileError createDirectory(char16_t const*) override { return kFileErrorUndetermined; }
    void beginTestDriveAccessibility(char16_t const*) override {}
    void endTestDriveAccessibility() override {}

    std::map<std::u16string, Bytes> files;
    // 0 failed, 1 done, 2 in progress.
    int completion = 1;
    bool readStarts = true;
    int lastFlags = -1;
    unsigned long lastReadLength = 0;

private:
    class Handle : public IFALFileHandleAsynchronous
    {
    public:
        Handle(Bytes const& bytes, InMemoryFileLayer& layer) : mBytes(bytes), mLayer(layer) {}
        bool isValid() const override { return true; }
        eFileError read(void* out, unsigned long count) override
        {
            if (!mLayer.readStarts)
            {
                return kFileErrorUndetermined;
            }
            mLayer.lastReadLength = count;
            unsigned long const copied = std::min<unsigned long>(count, mBytes.size());
            if (copied != 0)
            {
                std::memcpy(out, mBytes.data(), copied);
            }
            std::memset(static_cast<unsigned char*>(out) + copied, 0, count - copied);
            return static_cast<eFileError>(2);
        }
        eFileError write(void const*, unsigned long) override { return kFileErrorUndetermined; }
        eFileError seek(int, int) override { return kFileErrorUndetermined; }
        eFileError tell() override { return kFileErrorUndetermined; }
        unsigned long size() override { return mBytes.size(); }
        int isOperationCompleted() override { return mLayer.completion; }

    private:
        Bytes mBytes;
        InMemoryFileLayer& mLayer;
    };
};
