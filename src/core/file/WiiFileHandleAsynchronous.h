#pragma once
#include "core/file/IFALFileHandleAsynchronous.h"

struct DVDFileInfo;
class IWiiOpticalDisc;

// A disc file read whole, from its start, in the background; polled through isOperationCompleted.
class WiiFileHandleAsynchronous : public IFALFileHandleAsynchronous
{
public:
    // Set by the optical-disc service while it exists.
    static IWiiOpticalDisc* smpOpticalDisc;

    // As the synchronous disc open: 6 for flags asking to write (or 0x04), 3 when the file cannot be
    // opened; out is set only on success.
    static eFileError create(char const* path, int flags, IFALFileHandleAsynchronous*& out);

    WiiFileHandleAsynchronous(WiiFileHandleAsynchronous const&) = delete;
    WiiFileHandleAsynchronous& operator=(WiiFileHandleAsynchronous const&) = delete;
    ~WiiFileHandleAsynchronous() override;

    bool isValid() const override { return true; }
    // Starts reading count bytes from the file's start; answers 2 (in progress), or 0 when the read
    // could not start.
    eFileError read(void* bytes, unsigned long count) override;
    eFileError write(void const*, unsigned long) override { return kFileErrorUndetermined; }
    eFileError seek(int, int) override { return kFileErrorUndetermined; }
    eFileError tell() override { return kFileErrorUndetermined; }
    unsigned long size() override;
    int isOperationCompleted() override;

private:
    WiiFileHandleAsynchronous() = default;

    DVDFileInfo* mpFileInfo = nullptr;
    bool mOpened = false;
};
