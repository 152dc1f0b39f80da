#pragma once

// The optical-disc service as the system layer sees it: error detection, the full-screen error
// display and the mutex the frame renderer holds while it draws.
class IWiiOpticalDisc
{
public:
    virtual ~IWiiOpticalDisc() = default;
    virtual bool handlePossibleReadError(bool waiting) = 0;
    virtual bool acquireErrorRendererMutex() { return true; }
    virtual bool releaseErrorRendererMutex() { return true; }
    virtual bool serviceError() { return false; }
    virtual bool evalErrorState(bool) { return true; }
};
