#pragma once
#include <cstring>

// Unit-level text algorithms shared by the 8-bit and the UTF-16 strings. Units compare as
// unsigned numbers; case folding is the C locale's (only A-Z and a-z), so results never depend on
// the process locale.
struct ZKStringUnits
{
    template <class T> static T toLower(T c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<T>(c + ('a' - 'A')) : c;
    }
    template <class T> static T toUpper(T c)
    {
        return c >= 'a' && c <= 'z' ? static_cast<T>(c - ('a' - 'A')) : c;
    }

    template <class T> static unsigned long length(T const* text)
    {
        unsigned long n = 0;
        while (text[n] != 0)
        {
            ++n;
        }
        return n;
    }
    // The library's scan is faster on 8-bit text.
    static unsigned long length(char const* text) { return std::strlen(text); }
    // Up to the terminator or max units, whichever comes first.
    template <class T> static unsigned long length(T const* text, unsigned long max)
    {
        unsigned long n = 0;
        while (n < max && text[n] != 0)
        {
            ++n;
        }
        return n;
    }

    // Both texts must be present.
    template <class T> static int compare(T const* a, T const* b, bool caseSensitive)
    {
        for (;; ++a, ++b)
        {
            unsigned int const ca = unit(caseSensitive ? *a : toLower(*a));
            unsigned int const cb = unit(caseSensitive ? *b : toLower(*b));
            if (ca != cb)
            {
                return ca < cb ? -1 : 1;
            }
            if (ca == 0)
            {
                return 0;
            }
        }
    }

    // A null text orders before every text; two null texts are equal.
    template <class T> static int compareNullable(T const* a, T const* b, bool caseSensitive)
    {
        if (a == nullptr || b == nullptr)
        {
            return (a != nullptr) - (b != nullptr);
        }
        return compare(a, b, caseSensitive);
    }

    template <class T> static bool equal(T const* a, T const* b, unsigned long n, bool caseSensitive)
    {
        for (unsigned long i = 0; i < n; ++i)
        {
            if (caseSensitive ? a[i] != b[i] : toLower(a[i]) != toLower(b[i]))
            {
                return false;
            }
        }
        return true;
    }

private:
    static unsigned int unit(char c) { return static_cast<unsigned char>(c); }
    static unsigned int unit(char16_t c) { return c; }
};
