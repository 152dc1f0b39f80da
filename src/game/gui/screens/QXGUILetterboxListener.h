#pragma once
#include "core/message/ZKUListener.h"
#include "ui/message/ZKGUIMessage.h"

// The cinematic bars ("LetterboxOverlay") while the camera auto-tracks an animal: opened when
// tracking starts (restarted when they are still up), sent "closeLetterBox" when tracking ends, the
// camera switches or the setting goes. They count as up until their layout's "CloseGUI" is seen,
// since the movie closes itself once its bars have slid away.
class QXGUILetterboxListener final : public ZKUListener
{
public:
    explicit QXGUILetterboxListener(IZKUMessageHandler& bus);

    void processMessage(ZKUMessage const& message) override;
    bool isOpen() const { return mOpen; }

private:
    void forceAction(char const* function);

    ZKGUIMessage mForceAction;
    bool mOpen = false;
};
