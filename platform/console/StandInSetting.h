#pragma once
#include <cstdlib>

// A whole number the stand-ins read from the environment: the fallback when the variable is unset
// or empty, is not a whole decimal number, or lies above highest.
inline unsigned long StandInSettingNumber(char const* name, unsigned long fallback,
                                          unsigned long highest = static_cast<unsigned long>(-1))
{
    char const* text = std::getenv(name);
    if (text == nullptr || *text == '\0' || *text == '-')
    {
        return fallback;
    }
    char* end = nullptr;
    unsigned long const value = std::strtoul(text, &end, 10);
    return *end == '\0' && value <= highest ? value : fallback;
}
