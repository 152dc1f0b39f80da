#pragma once
#include "core/memory/eAllocBucket.h"

#include <cstddef>

class ISALMemoryAllocator;
class ISALReportWriter;
class ZKStringToken;

// The one process-wide memory manager: every allocation and release passes through it under one
// lock. Created on the first allocation of the program and never destroyed.
class IZKMemoryManager
{
public:
    enum eDumpReportLevel
    {
        kDumpReportNone = 0,
        kDumpReportSummary = 1,
        kDumpReportFull = 2,
    };
    enum eMemoryIntegrityCheckType
    {
        kIntegrityCheckQuick = 0,
        kIntegrityCheckFull = 1,
    };

    static IZKMemoryManager* getInstance();

    virtual ~IZKMemoryManager() = default;
    virtual void shutdown(ISALReportWriter& writer) = 0;
    virtual void* allocateMemory(unsigned long size, eAllocBucket bucket) = 0;
    virtual void deallocateMemory(void* p) = 0;
    virtual void enableDumpReport(eDumpReportLevel level) = 0;
    virtual void disableDeallocationStack() = 0;
    virtual void switchStage(char const* stage) = 0;
    virtual void dumpLabeledMemory(ISALReportWriter& writer) = 0;
    virtual void reportMemory(ISALReportWriter& writer) = 0;
    virtual void checkMemoryIntegrity(eMemoryIntegrityCheckType type) = 0;
    virtual void resetPeakMemory() = 0;
    virtual void reportHeap(unsigned int heap) const = 0;
    virtual void resetHeap(unsigned int heap) = 0;
    virtual void incrementFrame() = 0;
    // The platform allocator, for calls made outside the lock.
    virtual ISALMemoryAllocator* getMemoryAllocator() = 0;
    virtual void pushAllocLabel(ZKStringToken const& label) = 0;
    virtual void popAllocLabel() = 0;
    virtual ZKStringToken const* getCurrentAllocLabel() const = 0;

    // A manager's storage comes straight from the platform allocator, so it goes straight back.
    static void operator delete(void* p);
};
