/*
 * Couples the generic token base to the UTF-16 intern table. Both text constructors go through
 * acquire, and getStr reads the text back from the shared record, so a null token needs no record.
 */
#pragma once
#include "core/string/ZKStringTokenBase.h"
#include "core/string/ZKUnicodeStringRef.h"
#include "core/string/ZKUnicodeStringTokenBackingStore.h"

// An interned UTF-16 text; see ZKStringTokenBase.
class ZKUnicodeStringToken : public ZKStringTokenBase<ZKUnicodeStringToken, ZKUnicodeStringTokenBackingStore>
{
public:
    ZKUnicodeStringToken() = default;
    ZKUnicodeStringToken(char16_t const* text) { acquire(text); }
    ZKUnicodeStringToken(ZKUnicodeString const& text) { acquire(text); }

    // The text; "" for the null token.
    ZKUnicodeString const& getStr() const
    {
        return mpRecord != nullptr ? mpRecord->mText : ZKUnicodeString::kEmpty;
    }
};
