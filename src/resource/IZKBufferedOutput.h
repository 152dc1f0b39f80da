#pragma once

class IZKDataBuffer;

// Where a codec writes its bytes.
class IZKBufferedOutput
{
public:
    virtual ~IZKBufferedOutput() = default;
    virtual IZKDataBuffer& getOutputBuffer() = 0;
    // byteCount bytes of the current buffer were written; true when a fresh buffer is ready.
    virtual bool flushWrite(unsigned long byteCount) = 0;
};
