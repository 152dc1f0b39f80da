#pragma once

// A wide path converted to the 8-bit text the console libraries take, in a buffer of 256 bytes. A
// path that does not convert whole is refused rather than cut, so that it never names another file.
class FALPath
{
public:
    static constexpr unsigned long kCapacity = 256;

    // False when there is no system layer, the path is malformed or does not fit.
    bool set(char16_t const* path);
    char const* c_str() const { return mText; }

private:
    char mText[kCapacity] = {};
};
