#pragma once
#include "flashkit/GFile.h"
#include "flashkit/GFxState.h"

#include <cstdint>

// Opens the files the kit loads. The result carries one reference for the caller; null when the
// file cannot be opened.
class GFxFileOpener : public GFxState
{
public:
    GFxFileOpener() : GFxState(State_FileOpener) {}
    virtual GFile* OpenFile(char const* url) = 0;
    virtual std::int64_t GetFileModifyTime(char const*) { return 0; }
    virtual GFile* OpenFileEx(char const* url) { return OpenFile(url); }
};
