#pragma once
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

// The name of a property: one interned string token, as cheap to copy and compare as the token.
// Keys with equal text are equal. operator< follows the tokens' intern sequence, which is the
// same in every run but not alphabetical; alphaLess gives text order.
class ZKPropertyKey
{
public:
    ZKPropertyKey() = default;
    explicit ZKPropertyKey(ZKStringToken const& token) : mToken(token) {}
    // The key of the identifier's name.
    explicit ZKPropertyKey(ZKIdentifier const& identifier) : mToken(identifier.getToken()) {}

    bool operator==(ZKPropertyKey const& other) const { return mToken == other.mToken; }
    bool operator!=(ZKPropertyKey const& other) const { return mToken != other.mToken; }
    bool operator<(ZKPropertyKey const& other) const { return mToken < other.mToken; }
    // strcmp order of the texts; the null key's text is "".
    bool alphaLess(ZKPropertyKey const& other) const;

    ZKStringToken const& getToken() const { return mToken; }
    // The null key: no token.
    static ZKPropertyKey const& getNullPropertyKey() { return sNullPropertyKey; }

private:
    static ZKPropertyKey const sNullPropertyKey;

    ZKStringToken mToken;
};
