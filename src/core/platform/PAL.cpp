/*
 * Holds the two global event sinks and swaps them between a caller's listener and a do-nothing
 * one. The setters take references, so through them the pointers never become null.
 */
#include "core/platform/PAL.h"

#include "core/platform/IIALImeEvent.h"

namespace
{
NullPALConsoleEventListener sNullConsoleListener;
NullInputEventListener sNullInputListener;
} // namespace

IPALConsoleInputEventListener* gpConsoleEventReporter = &sNullConsoleListener;
IPALInputEventListener* gpInputEventReporter = &sNullInputListener;

// Only the address is kept, so the listener must outlive its registration.
void PAL::setConsoleInputEventReporter(IPALConsoleInputEventListener& listener)
{
    gpConsoleEventReporter = &listener;
}

void PAL::clearConsoleInputEventReporter()
{
    gpConsoleEventReporter = &sNullConsoleListener;
}

void PAL::setInputEventReporter(IPALInputEventListener& listener)
{
    gpInputEventReporter = &listener;
}

void PAL::clearInputEventReporter()
{
    gpInputEventReporter = &sNullInputListener;
}

void NullInputEventListener::handleIMEEvent(IIALImeEvent const* event)
{
    if (event != nullptr)
    {
        // Release comes first because it is called on the still living event.
        event->release();
        delete event;
    }
}
