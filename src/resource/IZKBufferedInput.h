#pragma once

class IZKDataBuffer;

// Where a codec reads its bytes from.
class IZKBufferedInput
{
public:
    virtual ~IZKBufferedInput() = default;
    virtual IZKDataBuffer const& getInputBuffer() = 0;
    // byteCount bytes of the current buffer were used; true when a fresh buffer is ready.
    virtual bool flushRead(unsigned long byteCount) = 0;
};
