#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

// Integer arithmetic of the value components runs in 64 bits so that 32-bit data never overflows;
// float arithmetic stays IEEE.
template <class T> using ZKAWideValue = std::conditional_t<std::is_integral_v<T>, std::int64_t, T>;

// value brought into T's range: integers saturate at T's limits, floats pass unchanged.
template <class T> T zkSaturate(ZKAWideValue<T> value)
{
    if constexpr (std::is_integral_v<T>)
    {
        return static_cast<T>(
            std::clamp<ZKAWideValue<T>>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    else
    {
        return value;
    }
}
