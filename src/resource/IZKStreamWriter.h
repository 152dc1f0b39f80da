#pragma once

class IZKGameDataSaver;
class IZKUSynchronousFile;
class ZKString;
class ZKUnicodeString;

// Writes typed values and blocks of save data at the file's position, big-endian and unpadded.
class IZKStreamWriter
{
public:
    virtual ~IZKStreamWriter() = default;
    virtual void writeInt(int value) = 0;
    virtual void writeUnsignedInt(unsigned int value) = 0;
    virtual void writeShort(short value) = 0;
    virtual void writeChar(char value) = 0;
    // 1 for true, 0 for false.
    virtual void writeBool(bool value) = 0;
    virtual void writeFloat(float value) = 0;
    // The byte count, then the bytes; no terminator. The null string is written as "".
    virtual void writeString(ZKString const& text) = 0;
    // The byte count (twice the units), then each 16-bit unit.
    virtual void writeUnicodeString(ZKUnicodeString const& text) = 0;
    // The bytes as they are, with no count in front.
    virtual void writeBinaryNonSwizzled(unsigned char const* bytes, unsigned long count) = 0;
    // One complete block of the saver: type, length, version and the saver's payload.
    virtual void writeBlock(IZKGameDataSaver& saver) = 0;
    // The file, for savers that write a whole embedded file into their payload.
    virtual IZKUSynchronousFile& getStream() = 0;
    // True once a write of this writer, or a move to patch a block's length, fell short: what is
    // in the file is then not whole. Writes after a failure still go on.
    virtual bool hasFailed() const = 0;
};
