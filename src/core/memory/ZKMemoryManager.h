#pragma once
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemoryDumperWii.h"

class TALCriticalSection;

class ZKMemoryManager : public IZKMemoryManager
{
public:
    ZKMemoryManager(ISALMemoryAllocator& allocator, bool ownsLock);

    // Deletes the lock when this manager owns it; the writer is not used.
    void shutdown(ISALReportWriter& writer) override;
    void* allocateMemory(unsigned long size, eAllocBucket bucket) override;
    void deallocateMemory(void* p) override;
    void enableDumpReport(eDumpReportLevel) override {}
    void disableDeallocationStack() override {}
    void switchStage(char const*) override {}
    void dumpLabeledMemory(ISALReportWriter&) override {}
    // Writes the state of every heap (per-bucket counts are not kept).
    void reportMemory(ISALReportWriter& writer) override;
    void checkMemoryIntegrity(eMemoryIntegrityCheckType) override {}
    void resetPeakMemory() override;
    void reportHeap(unsigned int) const override {}
    void resetHeap(unsigned int) override {}
    void incrementFrame() override {}
    ISALMemoryAllocator* getMemoryAllocator() override { return &mAllocator; }
    void pushAllocLabel(ZKStringToken const&) override {}
    void popAllocLabel() override {}
    ZKStringToken const* getCurrentAllocLabel() const override { return nullptr; }

private:
    TALCriticalSection* mpLock;
    ISALMemoryAllocator& mAllocator;
    bool mOwnsLock;
    ZKMemoryDumperWii mDumper;
};
