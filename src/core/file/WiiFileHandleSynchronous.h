#pragma once
#include "core/file/IFALFileHandleSynchronous.h"

struct DVDFileInfo;
class IWiiOpticalDisc;

// A disc file read through the optical-disc service in windows of 128000 bytes that start at
// multiples of 128000, so that small sequential reads cost one disc access per window. Read-only.
class WiiFileHandleSynchronous : public IFALFileHandleSynchronous
{
public:
    static constexpr unsigned long kWindowSize = 128000;

    // Set by the optical-disc service while it exists.
    static IWiiOpticalDisc* smpOpticalDisc;

    // Opens the disc file: flags asking to write (or 0x04) give 6, a file that cannot be opened (or
    // no service, or no memory) 3. The handle goes to out only on success; out is null otherwise.
    static eFileError create(char const* path, int flags, IFALFileHandleSynchronous*& out);

    // The drive test that lets disc-error handling notice a missing disc while video streams: a
    // non-waiting read of the file's first 32 bytes, and its end.
    static void beginTestDriveAccessibility(char const* path);
    static void endTestDriveAccessibility();

    WiiFileHandleSynchronous(WiiFileHandleSynchronous const&) = delete;
    WiiFileHandleSynchronous& operator=(WiiFileHandleSynchronous const&) = delete;
    ~WiiFileHandleSynchronous() override;

    bool isValid() const override { return true; }
    // Delivers at most the bytes up to the end of the file; a window the service fails to read gives
    // 0 with nothing delivered and the handle as it was.
    eFileError read(void* bytes, unsigned long count, unsigned long& got) override;
    eFileError write(void const* bytes, unsigned long count, unsigned long& written) override;
    // Origin 2 counts a positive offset back from the end. A target outside 0 to the length, or
    // another origin, gives 8 and changes nothing.
    eFileError seek(int offset, int origin) override;
    eFileError tell(unsigned long& position) override;

private:
    // The window buffer is this much longer than a window, so that its start can be 32-aligned.
    static constexpr unsigned long kAlignment = 32;

    WiiFileHandleSynchronous() = default;

    static DVDFileInfo* spTestFileInfo;
    alignas(32) static unsigned char sTestBuffer[32];

    DVDFileInfo* mpFileInfo = nullptr;
    unsigned char* mpWindowAllocation = nullptr;
    unsigned char* mpWindow = nullptr;
    bool mOpened = false;
    unsigned long mPosition = 0;
    unsigned long mNextWindowOffset = 0;
    unsigned long mCursor = 0;
    unsigned long mWindowOffset = 0;
    bool mWindowValid = false;
};
