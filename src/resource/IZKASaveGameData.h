#pragma once

class IZKUSynchronousFile;

// The in-memory image of one save file: a buffer of the file's fixed size and a stream over it
// that block readers and writers use.
class IZKASaveGameData
{
public:
    virtual ~IZKASaveGameData() = default;
    virtual unsigned int getDataBufferSize() const = 0;
    virtual unsigned char const* getDataBuffer() const = 0;
    // Copies getDataBufferSize() bytes from bytes into the buffer; the stream keeps its position.
    virtual void setDataBuffer(void const* bytes) = 0;
    virtual IZKUSynchronousFile& getFile() = 0;
    // Whether a block follows the file's magic.
    virtual bool hasData() const = 0;
};
