#pragma once

class IZKUSynchronousFile;

// Reads typed values from a file at its current position, within the current block of a block
// stream.
class IZKStreamReader
{
public:
    virtual ~IZKStreamReader() = default;
    virtual IZKUSynchronousFile& getStream() = 0;
    // Bytes left in the current block.
    virtual unsigned int getRemainingDataSize() const = 0;
};
