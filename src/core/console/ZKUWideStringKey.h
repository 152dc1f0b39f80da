#pragma once
#include "core/string/ZKUnicodeString.h"

// A wide string as a ZKUMapImpl key: ordered unit by unit as wcscmp orders; the null string and
// "" are the same key.
class ZKUWideStringKey
{
public:
    ZKUWideStringKey() = default;
    ZKUWideStringKey(ZKUnicodeString const& text) : mText(text) {}

    ZKUnicodeString const& getText() const { return mText; }

    bool operator<(ZKUWideStringKey const& other) const;
    bool operator==(ZKUWideStringKey const& other) const;

private:
    ZKUnicodeString mText;
};
