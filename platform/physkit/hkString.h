#pragma once

// The kit's string helpers.
class hkString
{
public:
    // Byte compare as strcmp; a null string sorts before every other.
    static int strCmp(char const* a, char const* b);
    // The same, ignoring ASCII letter case.
    static int strCasecmp(char const* a, char const* b);
};
