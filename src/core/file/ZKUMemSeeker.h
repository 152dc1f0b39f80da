#pragma once
#include <cstddef>

// A file loaded whole into memory, read from a current position. It does not own the bytes.
class ZKUMemSeeker
{
public:
    ZKUMemSeeker(void const* data, std::size_t size) : mpData(static_cast<char const*>(data)), mSize(size) {}

    char const* getData() const { return mpData; }
    std::size_t getSize() const { return mSize; }
    std::size_t getPosition() const { return mPosition; }
    // Positions past the end stop at the end.
    void setPosition(std::size_t position) { mPosition = position < mSize ? position : mSize; }
    // The bytes from the position to the end.
    char const* getCurrent() const { return mpData + mPosition; }
    std::size_t getRemaining() const { return mSize - mPosition; }

private:
    char const* mpData;
    std::size_t mSize;
    std::size_t mPosition = 0;
};
