#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <array>
#include <cstdint>
#include <vector>

class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;

// The "ErrorMessage" dialog: a queue of the errors that wait for the player's answer, one per
// error type, ordered by falling priority (the remote's type 0 first, the newest first among
// equals). The front one is shown; a pressed button is answered to its requester by its slot index
// ("ErrorMessageResponse"), and the layout closes when the queue empties. Requesters talk to it
// by message only.
class QXErrorMessageManager final : public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(64);
    static constexpr unsigned int kMaxButtons = 2;

    struct ErrorMessageInfo
    {
        ZKUnicodeString text;
        std::array<ZKUnicodeString, kMaxButtons> buttons;
        unsigned int buttonCount = 0;
        int priority = 0;
        unsigned int slotIndex = 0;
        int type = 0;
        bool dismissOnPress = false;
        bool showSavingIcon = false;
    };

    // The requester id of owner: the two halves of its address folded into 32 bits.
    static unsigned int generateID(void const* owner)
    {
        auto const address = reinterpret_cast<std::uintptr_t>(owner);
        return static_cast<unsigned int>(address ^ (static_cast<std::uint64_t>(address) >> 32));
    }

    // A request missing its type, dismiss flag or slot index is ignored with a report.
    QXErrorMessageManager(IZKUMessageHandler& bus, IZKGUIManager& gui, IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;
    // The first request of a type wins; a later one is dropped until it is deactivated.
    void activate(int type, unsigned int slotIndex, bool dismiss, ZKUnicodeString const* text,
                  IZKPropertyVector const* buttons, bool showSavingIcon);
    void deactivate(int type);
    // New text and buttons for a queued type, which keeps its place and flags.
    void updateContents(int type, ZKUnicodeString const* text, IZKPropertyVector const* buttons);
    void onButtonPressed(int button);
    // The queue index of the type's entry, or -1.
    int getActiveSlot(int type) const;
    unsigned long getQueueSize() const { return mQueue.size(); }

private:
    void handleActivate(IZKPropertyMap const& request);
    void handleUpdate(IZKPropertyMap const& request);
    void handleAction(IZKPropertyMap const& action);
    static void readButtons(IZKPropertyVector const* buttons, ErrorMessageInfo& entry);
    void insertError(ErrorMessageInfo const& entry);
    void removeError(int index);
    void updateUI(bool alreadyShown);

    std::vector<ErrorMessageInfo, ZKAllocator<ErrorMessageInfo, kAllocBucket>> mQueue;
    IZKGUILayout* mpLayout;
    IZKErrorHandler& mErrors;
    ZKURefCountedPtr<IZKPropertyVector> mText;
    ZKURefCountedPtr<IZKPropertyVector> mButton;
    ZKURefCountedPtr<IZKPropertyVector> mSavingIcon;
};
