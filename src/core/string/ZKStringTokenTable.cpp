/*
 * A chained hash table that keeps one record for each interned text, written once for 8-bit and
 * 16-bit units. Look-ups hash the text, pick the chain by hash modulo N and walk it; intern does
 * the same and creates and links a record on a miss. A record stores its hash, which later leads
 * eraseString to the same chain. If the chain array could not be allocated, look-ups miss and
 * nothing is added.
 */
#include "core/string/ZKStringTokenTable.h"

#include "core/memory/ZKMemory.h"
#include "core/string/ZKCRC32Table.h"
#include "core/string/ZKUStringRef.h"
#include "core/string/ZKUStringTokenBackingStore.h"
#include "core/string/ZKUnicodeStringRef.h"
#include "core/string/ZKUnicodeStringTokenBackingStore.h"

#include <cstring>

namespace
{
template <class Word> Word load(unsigned char const* p)
{
    Word word;
    // memcpy allows a load from any address; the overlapping words below are often unaligned.
    std::memcpy(&word, p, sizeof(word));
    return word;
}

// Equality of n bytes, by whole words (the last ones overlapping) rather than a library call:
// names are short, and this is the hit path of every look-up.
[[gnu::always_inline]] inline bool sameBytes(unsigned char const* a, unsigned char const* b, unsigned long n)
{
    if (n >= 8)
    {
        // For n = 11 the loop compares bytes 0-7 and the final load bytes 3-10. For n = 8 the loop
        // does not run and the final load covers everything.
        for (unsigned long i = 0; i + 8 < n; i += 8)
        {
            if (load<unsigned long long>(a + i) != load<unsigned long long>(b + i))
            {
                return false;
            }
        }
        return load<unsigned long long>(a + n - 8) == load<unsigned long long>(b + n - 8);
    }
    if (n >= 4)
    {
        // Two 4-byte loads cover 4 to 7 bytes: for n = 5 they are bytes 0-3 and 1-4.
        return load<unsigned int>(a) == load<unsigned int>(b) &&
               load<unsigned int>(a + n - 4) == load<unsigned int>(b + n - 4);
    }
    for (unsigned long i = 0; i < n; ++i)
    {
        if (a[i] != b[i])
        {
            return false;
        }
    }
    return true;
}

template <class T> [[gnu::always_inline]] inline bool sameText(T const* a, T const* b, unsigned long n)
{
    return sameBytes(reinterpret_cast<unsigned char const*>(a), reinterpret_cast<unsigned char const*>(b),
                     n * sizeof(T));
}

// The record of length units of text of that hash among chains of N: the hit path of every
// look-up, in one piece.
template <unsigned int N, class R, class T>
[[gnu::always_inline]] inline R* lookUp(R* const* chains, T const* text, unsigned long length, unsigned int hash)
{
    if (chains == nullptr)
    {
        return nullptr;
    }
    for (R* record = chains[hash % N]; record != nullptr; record = record->mpNext)
    {
        // Different hashes share a chain, such as 5 and N + 5, so the hash is compared first. The
        // length must match before sameText runs, as it reads that many units from both texts.
        if (record->mHash == hash && record->mText.length() == length &&
            sameText(record->getUnits(), text, length))
        {
            return record;
        }
    }
    return nullptr;
}

// A null counter means that nothing is counted.
void count(int volatile* counter, int change)
{
    if (counter != nullptr)
    {
        *counter = *counter + change;
    }
}
} // namespace

template <class T, class S, class R, unsigned int N>
ZKStringTokenTable<T, S, R, N>::ZKStringTokenTable()
    : mpChains(static_cast<R**>(zkAllocateMemory(N * sizeof(R*), kAllocBucketStrings)))
{
    if (mpChains != nullptr)
    {
        // Chains end at a null pointer, so every head must start as null.
        std::memset(mpChains, 0, N * sizeof(R*));
    }
}

template <class T, class S, class R, unsigned int N>
R* ZKStringTokenTable<T, S, R, N>::findString(T const* text) const
{
    if (text == nullptr)
    {
        return nullptr;
    }
    unsigned long length;
    // hashText supplies the length too. It must agree with hash(text, length), or a record
    // interned through one overload would be missed through the other.
    unsigned int const hash = ZKCRC32Table::hashText(text, length);
    return lookUp<N>(mpChains, text, length, hash);
}

template <class T, class S, class R, unsigned int N>
R* ZKStringTokenTable<T, S, R, N>::findString(S const& text) const
{
    // An empty string object finds nothing, matching the null token that acquire gives it; the
    // pointer overload does look up "".
    return text.empty() ? nullptr : findString(text.c_str(), text.length());
}

template <class T, class S, class R, unsigned int N>
R* ZKStringTokenTable<T, S, R, N>::findString(T const* text, unsigned long length) const
{
    return lookUp<N>(mpChains, text, length, ZKCRC32Table::hash(text, length));
}

// Links a record made by the caller without searching for an equal text. A second record of the
// same text would go in front of the first and be the one look-ups return.
template <class T, class S, class R, unsigned int N> bool ZKStringTokenTable<T, S, R, N>::addString(R* record)
{
    if (record == nullptr || record->mText.isNull() || mpChains == nullptr)
    {
        return false;
    }
    record->mHash = ZKCRC32Table::hash(record->mText.c_str(), record->mText.length());
    link(record);
    return true;
}

template <class T, class S, class R, unsigned int N>
R* ZKStringTokenTable<T, S, R, N>::intern(T const* text, unsigned long length)
{
    return intern(text, length, ZKCRC32Table::hash(text, length));
}

template <class T, class S, class R, unsigned int N> R* ZKStringTokenTable<T, S, R, N>::intern(T const* text)
{
    unsigned long length;
    unsigned int const hash = ZKCRC32Table::hashText(text, length);
    return intern(text, length, hash);
}

template <class T, class S, class R, unsigned int N>
R* ZKStringTokenTable<T, S, R, N>::intern(T const* text, unsigned long length, unsigned int hash)
{
    R* record = lookUp<N>(mpChains, text, length, hash);
    // Without chains the look-up gives null, and so does this, before a record is created that
    // could not be linked.
    if (record != nullptr || mpChains == nullptr)
    {
        return record;
    }
    record = R::create(text, length);
    // A record whose text could not get a buffer is dropped before it is linked, so that chains
    // hold no null texts. The caller gets null, which acquire turns into the null token.
    if (record == nullptr || record->mText.isNull())
    {
        if (record != nullptr)
        {
            record->destroyString();
        }
        return nullptr;
    }
    record->mHash = hash;
    link(record);
    return record;
}

template <class T, class S, class R, unsigned int N> void ZKStringTokenTable<T, S, R, N>::link(R* record)
{
    // A reference to the chain's head, so that the assignment below changes the table itself.
    // mHash must be set before this.
    R*& head = mpChains[record->mHash % N];
    record->mpNext = head;
    head = record;
    count(spRecordCounter, 1);
}

// Unlinks the record without freeing it. The match is by address, not text, and mHash must be
// unchanged since linking, or the wrong chain is searched.
template <class T, class S, class R, unsigned int N>
void ZKStringTokenTable<T, S, R, N>::eraseString(R const* record)
{
    if (mpChains == nullptr)
    {
        return;
    }
    // place points at the link that leads to the record, so the head of a chain and a later record
    // are unlinked the same way.
    for (R** place = &mpChains[record->mHash % N]; *place != nullptr; place = &(*place)->mpNext)
    {
        if (*place == record)
        {
            *place = record->mpNext;
            count(spRecordCounter, -1);
            return;
        }
    }
}

// The member templates are defined in this source file, so a table for another unit type or chain
// count needs its own instantiation here.
template class ZKStringTokenTable<char, ZKString, ZKUStringRef, ZKUStringTokenBackingStore::kNumChains>;
template class ZKStringTokenTable<char16_t, ZKUnicodeString, ZKUnicodeStringRef,
                                  ZKUnicodeStringTokenBackingStore::kNumChains>;
