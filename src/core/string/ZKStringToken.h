#pragma once
#include "core/string/ZKUStringRef.h"

// An interned 8-bit text: a handle on the one shared record of its text. Equality is a pointer
// compare; order follows the records' intern sequence, so it is the same in every run. The null
// token has no record.
class ZKStringToken
{
public:
    // The null token, returned by lookups that miss.
    static ZKStringToken const sEmptyString;

    ZKStringToken() = default;
    ZKStringToken(char const* text) { acquire(text); }
    ZKStringToken(ZKString const& text) { acquire(text); }
    ZKStringToken(ZKStringToken const& other) { acquire(other.mpRecord); }
    ZKStringToken(ZKStringToken&& other) noexcept : mpRecord(other.mpRecord) { other.mpRecord = nullptr; }
    ~ZKStringToken() { release(); }
    ZKStringToken& operator=(ZKStringToken const& other)
    {
        acquire(other.mpRecord);
        return *this;
    }
    ZKStringToken& operator=(ZKStringToken&& other) noexcept;

    // Interns the text, "" included; a null text gives the null token.
    void acquire(char const* text);
    // The null string and "" give the null token.
    void acquire(ZKString const& text);
    // Holds record (null: the null token) instead of the current one.
    void acquire(ZKUStringRef* record)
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

    bool operator==(ZKStringToken const& other) const { return mpRecord == other.mpRecord; }
    bool operator!=(ZKStringToken const& other) const { return mpRecord != other.mpRecord; }
    bool operator<(ZKStringToken const& other) const { return sequence() < other.sequence(); }
    // -1, 0 or 1 in intern order; the null token comes first.
    int compare(ZKStringToken const& other) const;
    // Text equality; the null token equals a null text and "".
    bool operator==(char const* text) const;

    // True for the null token and for "".
    bool empty() const { return mpRecord == nullptr || mpRecord->mText.empty(); }
    unsigned long length() const { return mpRecord != nullptr ? mpRecord->mText.length() : 0; }
    // The text; the null string for the null token.
    ZKString const& getStr() const;

    // The token of "true" or "false", "%d", "%u" or "%f" of the value (C locale).
    void setBoolean(bool value);
    void setInt(int value);
    void setUInt(unsigned int value);
    void setFloat(float value);

private:
    unsigned long long sequence() const { return mpRecord != nullptr ? mpRecord->mSequence : 0; }

    ZKUStringRef* mpRecord = nullptr;
};
