#pragma once

class IZKUMessageHandler;
class ZKStringToken;
class ZKUnicodeStringToken;

// Asks for resource bundles by message. Every call is dispatched at once, so the request has been
// acted on when it returns.
class ZKAPrecacheMessager
{
public:
    explicit ZKAPrecacheMessager(IZKUMessageHandler& bus) : mBus(bus) {}

    // Loads the bundle, and once loading has gone quiet sends a message of messageType carrying the
    // bundle name.
    void addResourceBundle(ZKUnicodeStringToken const& bundleName, ZKStringToken const& messageType);
    // Sends a message of messageType carrying the bundle name once loading has gone quiet.
    void setResourceLoadedCallback(ZKStringToken const& messageType, ZKUnicodeStringToken const& bundleName);
    void removeResourceBundle(ZKUnicodeStringToken const& bundleName);

private:
    IZKUMessageHandler& mBus;
};
