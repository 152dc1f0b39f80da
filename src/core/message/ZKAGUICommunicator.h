/*
 * Declares a small front for GUI requests, whose three public calls share one private send and
 * hold no state but the handler.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;
class ZKStringToken;

// Opens, closes and drives GUI layouts by message, dispatched at once.
class ZKAGUICommunicator
{
public:
    // The handler is kept by reference and not owned, so it must outlive this object.
    explicit ZKAGUICommunicator(IZKUMessageHandler& handler) : mHandler(handler) {}
    virtual ~ZKAGUICommunicator() = default;

    void openGUI(ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data);
    void closeGUI(ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data);
    void sendAction(ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data);

private:
    void send(unsigned int type, ZKStringToken const& layout, ZKURefCountedPtr<IZKPropertyMap> data);

    IZKUMessageHandler& mHandler;
};
