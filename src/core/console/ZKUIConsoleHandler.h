#pragma once
#include "core/console/IZKUCommandHandler.h"

class IZKUMessageHandler;
class ZKUCommandRegistry;

// The console command "opengui -n <layout>": asks the UI, through the bus, to open a GUI layout.
// Registered with the registry for its lifetime.
class ZKUIConsoleHandler final : public IZKUCommandHandler
{
public:
    static constexpr char16_t const* kOpenGUIConsoleCommand = u"opengui";
    static constexpr char16_t const* kOpenGUIConsoleCommandHelp =
        u"(opengui -n <NameOfGUILayout>):opengui is used to load and display a game GUI by name.";

    ZKUIConsoleHandler(IZKUMessageHandler& messageHandler, ZKUCommandRegistry& registry);
    ~ZKUIConsoleHandler() override;
    ZKUIConsoleHandler(ZKUIConsoleHandler const&) = delete;
    ZKUIConsoleHandler& operator=(ZKUIConsoleHandler const&) = delete;

    // Dispatches the open request at once and leaves the reply empty; without "-n" it replies
    // what is missing.
    void handleCommand(ZKUCommand const& command, ZKUnicodeString& reply) override;

private:
    IZKUMessageHandler& mMessageHandler;
    ZKUCommandRegistry& mRegistry;
};
