#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUResourceManager;
class ZKPropertyKey;

// The economy's token numbers, read once from "Economy/TokenConstants.pmp". Without the file
// every look-up gives its default.
class ZKATokenConstants
{
public:
    static constexpr int kDefaultHeartDelta = 10;
    static constexpr int kDefaultTokensAwardedOnHeartDelta = 1;

    // Loads the file (cached), replacing what was held before.
    void initializeTokenConstants(IZKUResourceManager const& manager);
    // 0 when absent.
    int getTokenValue(ZKPropertyKey const& key) const;
    // Hearts needed for one token award.
    int getHeartDelta() const;
    // Tokens given per award.
    int getTokensAwardedOnHeartDelta() const;

private:
    int lookUp(ZKPropertyKey const& key, int fallback) const;

    ZKURefCountedConstPtr<IZKPropertyMap> mpConstants;
};
