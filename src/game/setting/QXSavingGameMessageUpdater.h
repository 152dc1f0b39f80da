#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"

class IZKPropertyVector;

// Shows and hides the saving notice of one Flash layout (the loading screen's or the statistics
// screen's) while a setting change saves the game. The notice's text is localised once.
class QXSavingGameMessageUpdater : public ZKUListener
{
public:
    // What the updater needs of its layout: whether it is open, and a call of one of its movie's
    // commands with a vector of arguments.
    class Layout
    {
    public:
        virtual ~Layout() = default;
        virtual bool isOpen() const = 0;
        virtual void sendCommand(char const* name, ZKURefCountedPtr<IZKPropertyVector> const* arguments) = 0;
    };

    QXSavingGameMessageUpdater(IZKUMessageHandler& bus, Layout& layout);

    // A notice that arrives while the layout is closed is dropped.
    void processMessage(ZKUMessage const& message) override;

private:
    // Shown or not, then the localised text.
    ZKURefCountedPtr<IZKPropertyVector> mArguments;
    Layout& mLayout;
};
