#pragma once
#include "core/platform/IWiiOpticalDisc.h"

class TALMutex;

// The console's optical-disc service. Construction registers it with both disc handle classes and
// the system layer; destruction withdraws it. Disc errors (no disc, wrong disc, unreadable disc)
// hold waiting readers while a message in the console's language is on screen; a broken drive ends
// the program on the fatal-error screen.
class WiiOpticalDisc : public IWiiOpticalDisc
{
public:
    WiiOpticalDisc();
    ~WiiOpticalDisc() override;
    WiiOpticalDisc(WiiOpticalDisc const&) = delete;
    WiiOpticalDisc& operator=(WiiOpticalDisc const&) = delete;

    // Bucket 10; the caller releases it with delete.
    DVDFileInfo* createDVDFileInfo() override;
    bool ZKDVDOpen(char const* path, DVDFileInfo* info) override;
    bool ZKDVDClose(DVDFileInfo* info) override;
    unsigned long ZKDVDRead(DVDFileInfo* info, void* buffer, unsigned long length, unsigned long offset,
                            bool waiting) override;
    bool ZKDVDReadAsync(DVDFileInfo* info, void* buffer, unsigned long length, unsigned long offset) override;
    unsigned long ZKDVDGetLength(DVDFileInfo const* info) override;
    int ZKDVDGetFileInfoStatus(DVDFileInfo const* info) override;
    void setFullscreenErrorDisplayer(IZKFullscreenErrorDisplayer* displayer) override;
    bool handlePossibleReadError(bool waiting) override;
    bool acquireErrorRendererMutex() override;
    bool releaseErrorRendererMutex() override;
    bool serviceError() override;
    bool evalErrorState(bool waiting) override;

    // Ticks a waiting caller sleeps before it asks the drive again.
    static constexpr long long kPollSleepTicks = 250;

private:
    void setError();
    void resetError();
    bool hasError();
    // Shows the lines (when a displayer is registered) and lets the reset and power buttons act.
    void showError(char const* const* lines);
    // 0 English, 1 French, 2 Spanish, 3 German, 4 Italian, 5 Dutch; looked up once.
    int getLangIndex();

    IZKFullscreenErrorDisplayer* mpDisplayer = nullptr;
    TALMutex* mpStateMutex;
    TALMutex* mpErrorRendererMutex;
    bool mError = false;
    bool mLangLookedUp = false;
    int mLangIndex = 0;
};
