#pragma once

namespace ZK_CPU
{
// A quantisation word in the layout of the console processor's graphics quantisation registers:
// bits 0-7 store type, 8-15 store scale, 16-23 load type, 24-31 load scale. A scale counts
// fraction bits: a quantised value reads as the integer divided by 2 to the scale.
struct GQR_State
{
    enum gqr_types_e : unsigned int
    {
        kFloat = 0,
        kUnsigned8 = 4,
        kUnsigned16 = 5,
        kSigned8 = 6,
        kSigned16 = 7,
    };

    constexpr GQR_State() = default;
    constexpr explicit GQR_State(unsigned int word) : mWord(word) {}
    constexpr GQR_State(unsigned int storeType, unsigned int storeScale, unsigned int loadType,
                        unsigned int loadScale)
        : mWord((storeType & 0xFF) | (storeScale & 0xFF) << 8 | (loadType & 0xFF) << 16 |
                (loadScale & 0xFF) << 24)
    {
    }

    constexpr unsigned int getWord() const { return mWord; }
    constexpr unsigned int getStoreType() const { return mWord & 0xFF; }
    constexpr unsigned int getStoreScale() const { return (mWord >> 8) & 0xFF; }
    constexpr unsigned int getLoadType() const { return (mWord >> 16) & 0xFF; }
    constexpr unsigned int getLoadScale() const { return mWord >> 24; }
    constexpr bool operator==(GQR_State const&) const = default;

    // Bytes of one value of a type; 0 for a value that is no type.
    static constexpr unsigned int sizeOfType(unsigned int type)
    {
        switch (type)
        {
        case kFloat:
            return 4;
        case kUnsigned8:
        case kSigned8:
            return 1;
        case kUnsigned16:
        case kSigned16:
            return 2;
        default:
            return 0;
        }
    }

private:
    unsigned int mWord = 0;
};
} // namespace ZK_CPU
