#pragma once
#include "core/string/ZKUnicodeStringRef.h"

// An interned UTF-16 text, as ZKStringToken: equality is a pointer compare, order follows the
// intern sequence, and the null token has no record.
class ZKUnicodeStringToken
{
public:
    ZKUnicodeStringToken() = default;
    ZKUnicodeStringToken(char16_t const* text) { acquire(text); }
    ZKUnicodeStringToken(ZKUnicodeString const& text) { acquire(text); }
    ZKUnicodeStringToken(ZKUnicodeStringToken const& other) { acquire(other.mpRecord); }
    ZKUnicodeStringToken(ZKUnicodeStringToken&& other) noexcept : mpRecord(other.mpRecord)
    {
        other.mpRecord = nullptr;
    }
    ~ZKUnicodeStringToken() { release(); }
    ZKUnicodeStringToken& operator=(ZKUnicodeStringToken const& other)
    {
        acquire(other.mpRecord);
        return *this;
    }
    ZKUnicodeStringToken& operator=(ZKUnicodeStringToken&& other) noexcept;

    // Interns the text, "" included; a null text gives the null token.
    void acquire(char16_t const* text);
    // The null string and "" give the null token.
    void acquire(ZKUnicodeString const& text);
    // Holds record (null: the null token) instead of the current one.
    void acquire(ZKUnicodeStringRef* record)
    {
        if (record != nullptr)
        {
            ++record->mRefCount;
        }
        release();
        mpRecord = record;
    }
    // Lets go of the record, which is freed with its last token.
    void release()
    {
        if (mpRecord != nullptr && --mpRecord->mRefCount == 0)
        {
            mpRecord->destroyString();
        }
        mpRecord = nullptr;
    }

    bool operator==(ZKUnicodeStringToken const& other) const { return mpRecord == other.mpRecord; }
    bool operator!=(ZKUnicodeStringToken const& other) const { return mpRecord != other.mpRecord; }
    bool operator<(ZKUnicodeStringToken const& other) const { return sequence() < other.sequence(); }
    // -1, 0 or 1 in intern order; the null token comes first.
    int compare(ZKUnicodeStringToken const& other) const;

    // The text; "" for the null token.
    ZKUnicodeString const& getStr() const
    {
        return mpRecord != nullptr ? mpRecord->mText : ZKUnicodeString::kEmpty;
    }

private:
    unsigned long long sequence() const { return mpRecord != nullptr ? mpRecord->mSequence : 0; }

    ZKUnicodeStringRef* mpRecord = nullptr;
};
