#pragma once
#include "hkbase/hkBaseTypes.h"

#include <cstdint>
#include <cstring>

// A world object's property: 64 bits whose low word carries the value (an integer sign-extended,
// a float as its bit pattern).
struct hkpPropertyValue
{
    std::uint64_t m_data = 0;

    hkpPropertyValue() = default;
    explicit hkpPropertyValue(int value) { setInt(value); }

    void setInt(int value) { m_data = static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); }
    void setReal(hkReal value)
    {
        hkUint32 bits;
        std::memcpy(&bits, &value, sizeof(bits));
        m_data = bits;
    }
    // A pointer fills all 64 bits.
    void setPtr(void* pointer) { m_data = reinterpret_cast<std::uintptr_t>(pointer); }
    void* getPtr() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_data)); }
    int getInt() const { return static_cast<int>(static_cast<hkUint32>(m_data)); }
    hkReal getReal() const
    {
        hkUint32 const bits = static_cast<hkUint32>(m_data);
        hkReal value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
};

struct hkpProperty
{
    hkUint32 m_key = 0;
    hkpPropertyValue m_value;
};
