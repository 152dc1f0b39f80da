#pragma once
#include "resource/IZKBufferedOutput.h"

// One buffer, not owned: a codec run works on exactly that buffer.
class ZKSimpleBufferedOutput : public IZKBufferedOutput
{
public:
    explicit ZKSimpleBufferedOutput(IZKDataBuffer& buffer) : mBuffer(buffer) {}

    IZKDataBuffer& getOutputBuffer() override { return mBuffer; }
    bool flushWrite(unsigned long) override { return false; }

private:
    IZKDataBuffer& mBuffer;
};
