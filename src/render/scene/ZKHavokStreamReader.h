#pragma once
#include "physkit/hkStreamReader.h"

class IZKUSynchronousFile;

// The kit's stream over an engine file. It reads front to back and offers a mark that can be
// returned to while at most kMaxMarkLimit bytes were read past it; it cannot seek or tell.
class ZKHavokStreamReader : public hkStreamReader
{
public:
    static constexpr int kMaxMarkLimit = 8191;

    explicit ZKHavokStreamReader(IZKUSynchronousFile& file) : mFile(file) {}

    bool isOk() const override;
    int read(void* buffer, int n) override;
    int skip(int n) override;
    bool markSupported() const override { return true; }
    // Fails, leaving no mark, for a limit above kMaxMarkLimit.
    hkResult setMark(int markLimit) override;
    hkResult rewindToMark() override;
    bool seekTellSupported() const override { return false; }
    hkResult seek(int, SeekWhence) override { return HK_FAILURE; }
    int tell() const override { return -1; }

private:
    void advance(int n);

    IZKUSynchronousFile& mFile;
    bool mOk = true;
    int mPosition = 0;
    int mMarkPosition = 0;
    bool mMarkValid = false;
    int mMarkLimit = 0;
};
