#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

// A graph event's text in a fixed buffer: longer texts are cut at the capacity (one byte is kept
// for the terminator), so no name from a file can overrun it.
template <std::size_t Capacity> class ZKHBText
{
public:
    ZKHBText() { mText[0] = '\0'; }
    explicit ZKHBText(std::string_view text) { assign(text); }

    void assign(std::string_view text)
    {
        mSize = text.size() < Capacity ? text.size() : Capacity - 1;
        if (mSize > 0)
        {
            std::memcpy(mText, text.data(), mSize);
        }
        mText[mSize] = '\0';
    }
    // Appends what still fits.
    void append(std::string_view text)
    {
        std::size_t const room = Capacity - 1 - mSize;
        std::size_t const count = text.size() < room ? text.size() : room;
        if (count > 0)
        {
            std::memcpy(mText + mSize, text.data(), count);
        }
        mSize += count;
        mText[mSize] = '\0';
    }

    char const* c_str() const { return mText; }
    std::string_view view() const { return {mText, mSize}; }
    bool empty() const { return mSize == 0; }

private:
    char mText[Capacity];
    std::size_t mSize = 0;
};
