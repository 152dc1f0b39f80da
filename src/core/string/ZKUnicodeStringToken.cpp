/*
 * Binds tokens to records of the UTF-16 intern table. Text passed to acquire is interned first,
 * and the record that comes back goes to the record overload of acquire; input with no text
 * releases the token instead.
 */
#include "core/string/ZKUnicodeStringToken.h"

#include "core/string/ZKStringUnits.h"
#include "core/string/ZKUnicodeStringTokenBackingStore.h"

ZKUnicodeStringToken& ZKUnicodeStringToken::operator=(ZKUnicodeStringToken&& other) noexcept
{
    if (this != &other)
    {
        release();
        mpRecord = other.mpRecord;
        // The record changes hands, and other becomes the null token, whose getStr gives kEmpty.
        other.mpRecord = nullptr;
    }
    return *this;
}

void ZKUnicodeStringToken::acquire(char16_t const* text)
{
    if (text == nullptr)
    {
        release();
        return;
    }
    acquire(ZKUnicodeStringTokenBackingStore::getInstance().intern(text, ZKStringUnits::length(text)));
}

void ZKUnicodeStringToken::acquire(ZKUnicodeString const& text)
{
    if (text.empty())
    {
        release();
        return;
    }
    acquire(ZKUnicodeStringTokenBackingStore::getInstance().intern(text.c_str(), text.length()));
}

int ZKUnicodeStringToken::compare(ZKUnicodeStringToken const& other) const
{
    // Orders by the records' sequence numbers, not by their characters.
    return sequence() < other.sequence() ? -1 : sequence() > other.sequence() ? 1 : 0;
}
