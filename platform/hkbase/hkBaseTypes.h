#pragma once
// Plain types shared by the scene kit and the animation kit.
#include <cstdint>

using hkInt8 = std::int8_t;
using hkUint8 = std::uint8_t;
using hkInt16 = std::int16_t;
using hkUint16 = std::uint16_t;
using hkInt32 = std::int32_t;
using hkUint32 = std::uint32_t;
using hkReal = float;
using hkBool = bool;

enum hkResult
{
    HK_SUCCESS = 0,
    HK_FAILURE = 1,
};

class hkClass;

// A loaded object and the class record that says what it is; either may be null.
struct hkVariant
{
    void* m_object = nullptr;
    hkClass const* m_class = nullptr;
};
