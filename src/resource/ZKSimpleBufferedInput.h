#pragma once
#include "resource/IZKBufferedInput.h"

// One buffer, not owned: a codec run reads exactly that buffer.
class ZKSimpleBufferedInput : public IZKBufferedInput
{
public:
    explicit ZKSimpleBufferedInput(IZKDataBuffer const& buffer) : mBuffer(buffer) {}

    IZKDataBuffer const& getInputBuffer() override { return mBuffer; }
    bool flushRead(unsigned long) override { return false; }

private:
    IZKDataBuffer const& mBuffer;
};
