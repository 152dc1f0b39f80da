#pragma once
#include <memory>

class IZKUMessageHandler;
class ZKUStringTokenBackingStoreMessageHandler;

// Owns the engine's utility listeners for as long as the game runs.
class ZKUtilsListeners
{
public:
    explicit ZKUtilsListeners(IZKUMessageHandler& handler);
    ~ZKUtilsListeners();
    ZKUtilsListeners(ZKUtilsListeners const&) = delete;
    ZKUtilsListeners& operator=(ZKUtilsListeners const&) = delete;

private:
    std::unique_ptr<ZKUStringTokenBackingStoreMessageHandler> mpStringTokens;
};
