#pragma once
#include "core/string/ZKStringTokenBase.h"
#include "core/string/ZKUStringRef.h"
#include "core/string/ZKUStringTokenBackingStore.h"

// An interned 8-bit text; see ZKStringTokenBase.
class ZKStringToken : public ZKStringTokenBase<ZKStringToken, ZKUStringTokenBackingStore>
{
public:
    // The null token, returned by lookups that miss.
    static ZKStringToken const sEmptyString;

    ZKStringToken() = default;
    ZKStringToken(char const* text) { acquire(text); }
    ZKStringToken(ZKString const& text) { acquire(text); }

    // release(): a record is freed with its last token and never kept for reuse, so there is no
    // cache left to turn off.
    void clearAndDisableCaching() { release(); }

    // Text equality; the null token equals a null text and "".
    bool operator==(char const* text) const;

    // True for the null token and for "".
    bool empty() const { return mpRecord == nullptr || mpRecord->mText.empty(); }
    unsigned long length() const { return mpRecord != nullptr ? mpRecord->mText.length() : 0; }
    // The text; the null string for the null token. Inline: writers ask for it for every name.
    ZKString const& getStr() const { return mpRecord != nullptr ? mpRecord->mText : nullString(); }

    // The token of "true" or "false", "%d", "%u" or "%f" of the value (C locale).
    void setBoolean(bool value);
    void setInt(int value);
    void setUInt(unsigned int value);
    void setFloat(float value);

private:
    static ZKString const& nullString();
};
