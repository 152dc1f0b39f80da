#pragma once
#include <cstdarg>

// printf-style formatting into UTF-16 text. The C library's wide formatter works on wchar_t, which
// is 32-bit here, so directives are read here and numbers written by the C formatter in the C
// locale. "%s" takes 8-bit text (one unit per byte) and "%ls" UTF-16 text; "%c" takes a byte and
// "%lc" a UTF-16 unit; a null text prints as "(null)". "%n", unknown directives and widths or
// precisions above 512 are refused.
class ZKUnicodeFormatter
{
public:
    // Writes at most capacity - 1 units and a terminator (nothing when capacity is 0). Returns the
    // length of the whole result, or -1 when a directive was refused (what came before it stays).
    static int format(char16_t* out, unsigned long capacity, char16_t const* format, va_list args);
};
