#pragma once

// An interned text: a handle on the one shared record of its text in the intern table Store. What
// ZKStringToken and ZKUnicodeStringToken share; Token is the concrete class. Equality is a pointer
// compare; order follows the records' intern sequence, so it is the same in every run. The null
// token has no record. Copies share the record.
template <class Token, class Store> class ZKStringTokenBase
{
public:
    using Record = typename Store::Record;

    // Interns the text, "" included; a null text gives the null token.
    void acquire(typename Store::Unit const* text)
    {
        acquire(text != nullptr ? Store::getInstance().intern(text) : nullptr);
    }
    // The null string and "" give the null token.
    void acquire(typename Store::String const& text)
    {
        acquire(text.empty() ? nullptr : Store::getInstance().intern(text.c_str(), text.length()));
    }
    // Holds record (null: the null token) instead of the current one.
    void acquire(Record* record)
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

    // Friends rather than members of this base, so that a == b is not ambiguous with its reversed
    // form b == a.
    friend bool operator==(Token const& a, Token const& b) { return a.mpRecord == b.mpRecord; }
    friend bool operator!=(Token const& a, Token const& b) { return a.mpRecord != b.mpRecord; }
    friend bool operator<(Token const& a, Token const& b) { return a.sequence() < b.sequence(); }
    // -1, 0 or 1 in intern order; the null token comes first.
    int compare(Token const& other) const
    {
        return sequence() < other.sequence() ? -1 : sequence() > other.sequence() ? 1 : 0;
    }

protected:
    ZKStringTokenBase() = default;
    ZKStringTokenBase(ZKStringTokenBase const& other) { acquire(other.mpRecord); }
    ZKStringTokenBase(ZKStringTokenBase&& other) noexcept : mpRecord(other.mpRecord)
    {
        other.mpRecord = nullptr;
    }
    ~ZKStringTokenBase() { release(); }
    ZKStringTokenBase& operator=(ZKStringTokenBase const& other)
    {
        acquire(other.mpRecord);
        return *this;
    }
    ZKStringTokenBase& operator=(ZKStringTokenBase&& other) noexcept
    {
        if (this != &other)
        {
            release();
            mpRecord = other.mpRecord;
            other.mpRecord = nullptr;
        }
        return *this;
    }

    Record* mpRecord = nullptr;

private:
    unsigned long long sequence() const { return mpRecord != nullptr ? mpRecord->mSequence : 0; }
};
