#pragma once
#include "core/message/ZKUListener.h"

class IQXGlobalMode;
class IQXGlobalModeManager;

// Counts the entries and exits of one global mode, which may each arrive more than once: the first
// entry sets the mode in its manager, and the exit that brings the count down to the entries made
// by "SetInputMode" to the mode's own input mode unsets it. An exit with no entry unsets at once.
class QXModeEntryCounter : public ZKUListener
{
public:
    QXModeEntryCounter(IZKUMessageHandler& bus, unsigned int enteredType, unsigned int exitedType,
                       IQXGlobalModeManager& manager, IQXGlobalMode* mode, bool ownsMode);
    ~QXModeEntryCounter() override;
    QXModeEntryCounter(QXModeEntryCounter const&) = delete;
    QXModeEntryCounter& operator=(QXModeEntryCounter const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    int getEntryCount() const { return mEntryCount; }
    int getInputModeReentries() const { return mInputModeReentries; }

private:
    void handleEnter();
    void handleExit();

    int mEntryCount = 0;
    int mInputModeReentries = 0;
    unsigned int mEnteredType;
    unsigned int mExitedType;
    IQXGlobalModeManager& mManager;
    IQXGlobalMode* mMode;
    bool mOwnsMode;
};
