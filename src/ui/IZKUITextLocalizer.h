#pragma once

class ZKUnicodeString;

// Replaces loc-id tokens ("{id:" + loc id + "}") and line-feed tokens ("{n}") in user-interface
// text, from the string tables it has cached.
class IZKUITextLocalizer
{
public:
    virtual ~IZKUITextLocalizer() = default;
    // Appends the translation of in to out; true when in held a token.
    virtual bool translateText(ZKUnicodeString const& in, ZKUnicodeString& out) const = 0;
    virtual void cacheLocalizedStringsFromFile(ZKUnicodeString const& file) = 0;
    virtual void removeLocalizedStringsFromFile(ZKUnicodeString const& file) = 0;
};
