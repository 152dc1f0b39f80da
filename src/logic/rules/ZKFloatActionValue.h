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
    // Raised to the lower bound when below it, else lowered to the upper bound when above it.
    float clamp(float value, IZKPropertyMap const* table) const;
    bool isPerSecond() const { return mPerSecond; }

private:
    static float lookUp(IZKPropertyMap const* table, ZKPropertyKey const& key, float constant);

    ZKPropertyKey mValueKey;
    float mValue;
    ZKPropertyKey mLowerKey;
    float mLower;
    ZKPropertyKey mUpperKey;
    float mUpper;
    bool mPerSecond;
};
