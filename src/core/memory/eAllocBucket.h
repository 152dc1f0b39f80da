#pragma once

// Every allocation names one of 79 buckets (0-78); the memory manager maps each bucket to a heap.
// Buckets carry no meaning beyond steering memory; the ones the engine core names are below, any
// other is written as static_cast<eAllocBucket>(n).
enum eAllocBucket : unsigned int
{
    kAllocBucketLoading = 4,
    kAllocBucketScreenClampers = 7,
    kAllocBucketFileLayer = 10,
    kAllocBucketFrame = 12,
    kAllocBucketGeneral = 13,
    kAllocBucketInput = 14,
    kAllocBucketMemoryReporter = 50,
    kAllocBucketStrings = 58,
    kAllocBucketWideStrings = 59,
    kAllocBucketAlignedAllocator = 60,
    kAllocBucketMutexes = 62,
    kAllocBucketConsoleArgs = 64,
    kAllocBucketQueries = 65,
    kAllocBucketWindows = 68,
    kAllocBucketMalloc = 71,
    kAllocBucketNew = 78,
};

constexpr unsigned int kNumAllocBuckets = 79;
