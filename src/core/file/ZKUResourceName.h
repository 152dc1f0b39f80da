#pragma once
#include "core/string/ZKUnicodeStringToken.h"

// The name of a resource: its path as one interned wide token, so copies and comparisons are cheap.
class ZKUResourceName
{
public:
    // The name with no token, which stands for no resource.
    static ZKUResourceName const sInvalidResourceName;

    constexpr ZKUResourceName() = default;
    explicit ZKUResourceName(char16_t const* path) : mToken(path) {}
    explicit ZKUResourceName(ZKUnicodeString const& path) : mToken(path) {}
    explicit ZKUResourceName(ZKUnicodeStringToken const& token) : mToken(token) {}

    // True when the path is not empty.
    bool isValid() const { return !mToken.getStr().empty(); }
    ZKUnicodeString const& getStr() const { return mToken.getStr(); }
    ZKUnicodeStringToken const& getToken() const { return mToken; }

    bool operator==(ZKUResourceName const& other) const { return mToken == other.mToken; }
    // Intern order of the tokens, the same in every run.
    bool operator<(ZKUResourceName const& other) const { return mToken < other.mToken; }

private:
    ZKUnicodeStringToken mToken;
};
