#pragma once
#include "core/file/IFALFindData.h"

#include "console/DVD.h"

// A search over one open disc directory and the entry it last found.
class FALFindDataWii : public IFALFindData
{
public:
    static constexpr unsigned long kNameCapacity = 256;

    // The entry's name in UTF-16; empty when it does not convert whole.
    char16_t const* getFilename() const override;
    bool isDirectory() const override { return mEntry.isDir == 1; }

    DVDDir& getDir() { return mDir; }
    DVDDirEntry& getEntry() { return mEntry; }

private:
    DVDDir mDir{};
    DVDDirEntry mEntry{};
    mutable char16_t mFilename[kNameCapacity] = {};
};
