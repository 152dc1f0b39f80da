#pragma once
#include "core/string/ZKStringToken.h"

// The name of an effect parameter or texture slot, upper-cased and interned, so that names
// written in any case meet as one.
class RALEffectSemantic
{
public:
    RALEffectSemantic() = default;
    explicit RALEffectSemantic(char const* name);

    bool operator==(RALEffectSemantic const&) const = default;
    ZKStringToken const& getToken() const { return mToken; }

private:
    ZKStringToken mToken;
};
