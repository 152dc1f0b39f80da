#pragma once
#include "core/file/ZKUBigEndian.h"
#include "core/string/ZKString.h"
#include "property/binary/IZKPrimitiveTypeReader.h"

class IZKStreamReader;

// Reads primitives from a window of the stream's data that is taken in chunks, so that most values
// cost a bounds check and a byte-order load instead of a trip through the stream and its file. The
// window never reaches past the stream's current block. A value that does not lie whole in the
// window after refilling it (a long string, or data that ends early) is read by the stream itself
// from the reader's position, with the stream's checks and its corruption mark. Bytes taken ahead
// but not used are given back to the file when the reader is destroyed, so the file's position is
// then just after the last byte read.
class ZKBinaryFilePrimitiveTypeReader final : public IZKPrimitiveTypeReader
{
public:
    explicit ZKBinaryFilePrimitiveTypeReader(IZKStreamReader& stream) : mStream(stream) {}
    ~ZKBinaryFilePrimitiveTypeReader() override { giveBack(); }
    ZKBinaryFilePrimitiveTypeReader(ZKBinaryFilePrimitiveTypeReader const&) = delete;
    ZKBinaryFilePrimitiveTypeReader& operator=(ZKBinaryFilePrimitiveTypeReader const&) = delete;

    void read(bool& out) override;
    void read(int& out) override;
    void read(unsigned int& out) override;
    void read(float& out) override;
    void read(ZKString& out) override;
    void read(ZKUnicodeString& out) override;
    void read(int byteCount, unsigned char* buffer) override;
    // The text lies in the window, or in a scratch string when it had to be read by the stream.
    std::string_view readText() override;
    unsigned int getRemainingDataSize() const override;

private:
    static constexpr unsigned int kWindowSize = 4096;

    unsigned int available() const { return mEnd - mNext; }
    // True when count bytes lie in the window, refilling it from the stream when they do not yet.
    bool ensure(unsigned int count) { return available() >= count || refill(count); }
    // Moves the bytes not yet used to the window's front and fills the rest from the stream.
    bool refill(unsigned int count);
    // Sets the file back to the reader's position and empties the window, so that the stream can
    // read on from there.
    void giveBack();
    // Takes the next four bytes as a big-endian number when they lie in the window.
    bool readBits32(unsigned int& bits)
    {
        if (!ensure(4))
        {
            return false;
        }
        bits = ZKUBigEndian::read32(mWindow + mNext);
        mNext += 4;
        return true;
    }
    // A four-byte number from the window, or from the stream's reading of it.
    template <class T> T readWord(T (IZKStreamReader::*streamRead)());
    // The count that starts the next string, and whether the count and that many bytes after it
    // lie in the window; nothing is taken.
    bool peekCount(unsigned int& count);

    IZKStreamReader& mStream;
    unsigned int mNext = 0;
    unsigned int mEnd = 0;
    unsigned char mWindow[kWindowSize];
    ZKString mScratch;
};
