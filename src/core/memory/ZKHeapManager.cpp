/*
 * Gives each of the 79 buckets a heap number by first filling the whole table with the general
 * default and then overwriting the buckets named in four lists. A bucket in no list, such as 60,
 * therefore stays on heap 3, while 12 goes to heap 0 and 78 to heap 5.
 */
#include "core/memory/ZKHeapManager.h"

#include "core/memory/eAllocBucket.h"

namespace
{
constexpr unsigned int kFrame1 = 0;
constexpr unsigned int kSetting1 = 2;
constexpr unsigned int kGeneral1 = 3;
constexpr unsigned int kSetting2 = 4;
constexpr unsigned int kGeneral2 = 5;

constexpr unsigned int kFrame1Buckets[] = {12};
constexpr unsigned int kSetting1Buckets[] = {0,  1,  3,  5,  6,  23, 25, 26, 30, 33, 36,
                                             38, 44, 46, 48, 50, 51, 52, 53, 63, 72};
constexpr unsigned int kSetting2Buckets[] = {8, 11, 15, 18, 19, 37, 45, 49, 56, 61, 66, 70, 71};
constexpr unsigned int kGeneral2Buckets[] = {9, 10, 13, 16, 21, 22, 28, 32, 34, 40, 43, 57, 64, 69, 76, 78};

template <unsigned long N>
void assign(unsigned int* table, unsigned int const (&buckets)[N], unsigned int heap)
{
    for (unsigned int bucket : buckets)
    {
        table[bucket] = heap;
    }
}
} // namespace

void ZKHeapManager::initializeHeapMapping(unsigned int* table) const
{
    for (unsigned int bucket = 0; bucket < kNumAllocBuckets; ++bucket)
    {
        table[bucket] = kGeneral1;
    }
    // The lists share no bucket, so the order of these calls does not matter; a bucket put in two
    // lists would take the later heap.
    assign(table, kFrame1Buckets, kFrame1);
    assign(table, kSetting1Buckets, kSetting1);
    assign(table, kSetting2Buckets, kSetting2);
    assign(table, kGeneral2Buckets, kGeneral2);
}
