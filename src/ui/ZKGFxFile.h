#pragma once
#include "core/file/ZKRawResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKString.h"
#include "flashkit/GFile.h"

// A movie file for the kit: a raw resource read in memory, read-only.
class ZKGFxFile : public GFile
{
public:
    ZKGFxFile(ZKURefCountedConstPtr<ZKRawResource> resource, ZKString const& path);

    char const* GetFilePath() override { return mPath.c_str(); }
    bool IsValid() override { return static_cast<bool>(mResource); }
    bool IsWritable() override { return false; }
    int Tell() override { return static_cast<int>(mPosition); }
    std::int64_t LTell() override { return mPosition; }
    int GetLength() override { return static_cast<int>(size()); }
    std::int64_t LGetLength() override { return size(); }
    int GetErrorCode() override { return 0; }
    int Write(std::uint8_t const*, int) override { return 0; }
    int Read(std::uint8_t* buffer, int count) override;
    int SkipBytes(int count) override { return Seek(count, Seek_Cur); }
    int BytesAvailable() override { return static_cast<int>(size() - mPosition); }
    bool Flush() override { return false; }
    // Origins 0, 1, 2 from the start, the position and the end, clamped to the file; any other
    // origin gives 0 without moving.
    int Seek(int offset, int origin) override;
    std::int64_t LSeek(std::int64_t offset, int origin) override;
    bool ChangeSize(int) override { return false; }
    int CopyFromStream(GFile*, int) override { return 0; }
    bool Close() override;

private:
    unsigned int size() const { return mResource ? mResource->getResourceSize() : 0; }

    ZKURefCountedConstPtr<ZKRawResource> mResource;
    unsigned int mPosition = 0;
    ZKString mPath;
};
