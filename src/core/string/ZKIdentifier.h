#pragma once
#include "core/string/ZKStringToken.h"

// A name used as an identifier: one string token. Copies share the token.
class ZKIdentifier
{
public:
    // The identifier without a token.
    static ZKIdentifier const sInvalidIdentifier;

    ZKIdentifier() = default;
    explicit ZKIdentifier(ZKStringToken const& token) : mToken(token) {}

    // True when the token has a non-empty text.
    bool isValid() const { return !mToken.empty(); }
    ZKStringToken const& getToken() const { return mToken; }

    bool operator==(ZKIdentifier const& other) const { return mToken == other.mToken; }
    bool operator!=(ZKIdentifier const& other) const { return mToken != other.mToken; }
    bool operator<(ZKIdentifier const& other) const { return mToken < other.mToken; }

private:
    ZKStringToken mToken;
};
