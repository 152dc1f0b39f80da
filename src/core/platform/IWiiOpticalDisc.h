#pragma once

class IZKFullscreenErrorDisplayer;
struct DVDFileInfo;

// The optical-disc service: every disc read goes through it, and it deals with disc errors (the
// full-screen error display, and the mutex the frame renderer holds while it draws).
class IWiiOpticalDisc
{
public:
    virtual ~IWiiOpticalDisc() = default;
    // A new record, owned by the caller, who releases it with delete; null when no memory could be
    // had.
    virtual DVDFileInfo* createDVDFileInfo() = 0;
    virtual bool ZKDVDOpen(char const* path, DVDFileInfo* info) = 0;
    virtual bool ZKDVDClose(DVDFileInfo* info) = 0;
    // Reads and, when waiting, waits through disc errors; returns the length, or 0 when the read
    // failed.
    virtual unsigned long ZKDVDRead(DVDFileInfo* info, void* buffer, unsigned long length,
                                    unsigned long offset, bool waiting) = 0;
    // Starts a read; true when it started.
    virtual bool ZKDVDReadAsync(DVDFileInfo* info, void* buffer, unsigned long length,
                                unsigned long offset) = 0;
    virtual unsigned long ZKDVDGetLength(DVDFileInfo const* info) = 0;
    // 0 failed, 1 done, 2 in progress.
    virtual int ZKDVDGetFileInfoStatus(DVDFileInfo const* info) = 0;
    // Not owned; null when none has registered.
    virtual void setFullscreenErrorDisplayer(IZKFullscreenErrorDisplayer* displayer) = 0;
    // Whether the drive ended idle (see evalErrorState).
    virtual bool handlePossibleReadError(bool waiting) = 0;
    virtual bool acquireErrorRendererMutex() { return true; }
    virtual bool releaseErrorRendererMutex() { return true; }
    // Shows a pending disc error until the drive recovers; true when a screen was shown.
    virtual bool serviceError() { return false; }
    // True when the drive is idle. Without waiting, any other state gives false at once; with
    // waiting, the caller stays until the drive is idle, servicing errors on the way.
    virtual bool evalErrorState(bool) { return true; }
};
