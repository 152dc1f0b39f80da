#pragma once
#include "core/string/ZKStringToken.h"

class ZKString;

// The name of an effect parameter or texture slot: the upper-cased text, interned, so that a name
// in any letter case is the same semantic. An empty name and names of 128 characters or more give the
// null semantic.
class RALEffectSemantic
{
public:
    RALEffectSemantic() = default;
    RALEffectSemantic(char const* name);
    RALEffectSemantic(ZKString const& name);

    static constexpr unsigned int kMaxLength = 127;

    bool isValid() const { return mToken != ZKStringToken(); }
    ZKStringToken const& getToken() const { return mToken; }
    bool operator==(RALEffectSemantic const& other) const { return mToken == other.mToken; }
    bool operator<(RALEffectSemantic const& other) const { return mToken < other.mToken; }

private:
    void intern(char const* name, unsigned long length);

    ZKStringToken mToken;
};
