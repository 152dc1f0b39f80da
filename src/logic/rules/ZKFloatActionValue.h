#pragma once
#include "property/keys/ZKPropertyKey.h"

class IZKPropertyMap;

// What a float setter writes: the variable table's float named by "VarValue", else the constant
// "VarValueFloat" (default -1), optionally applied per second ("ApplyValuePerSecond"), kept within
// bounds named by "MinVarValue" and "MaxVarValue" (default "zero") or given as "MinVarValueFloat"
// and "MaxVarValueFloat" (default -1). Named values are read at every use, so changes to the table
// apply at once; without a table the constants hold.
class ZKFloatActionValue
{
public:
    ZKFloatActionValue(IZKPropertyMap const& description, ZKPropertyKey const& defaultValueKey);

    float read(IZKPropertyMap const* table) const;
    // What a setter writes over current: the value as read; or, per second of frameSeconds, or
    // added to current when add, the sum kept within the bounds.
    float apply(float current, bool add, float frameSeconds, IZKPropertyMap const* table) const;
    bool isPerSecond() const { return mPerSecond; }

private:
    // Raised to the lower bound when below it, else lowered to the upper bound when above it.
    float clamp(float value, IZKPropertyMap const* table) const;
    static float lookUp(IZKPropertyMap const* table, ZKPropertyKey const& key, float constant);

    ZKPropertyKey mValueKey;
    float mValue;
    ZKPropertyKey mLowerKey;
    float mLower;
    ZKPropertyKey mUpperKey;
    float mUpper;
    bool mPerSecond;
};
