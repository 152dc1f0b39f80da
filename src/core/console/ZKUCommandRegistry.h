#pragma once
#include "core/console/IZKUCommandHandler.h"
#include "core/console/ZKUWideStringKey.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/ZKUMapImpl.h"

// The console's commands by name, each with its handler (not owned) and a help text. It answers
// "help" itself: "help" alone gives its own help text, "help <commandname>" that command's.
class ZKUCommandRegistry final : public IZKUCommandHandler
{
public:
    static constexpr char16_t const* kHelpCommand = u"help";
    static constexpr char16_t const* kHelpCommandHelp = u"help <commandname>";

    struct CommandHanderInfo
    {
        ZKUnicodeString help;
        IZKUCommandHandler* handler;
    };

    ZKUCommandRegistry();
    ZKUCommandRegistry(ZKUCommandRegistry const&) = delete;
    ZKUCommandRegistry& operator=(ZKUCommandRegistry const&) = delete;

    // False, changing nothing, when name is taken or handler is null.
    bool addCommandHandler(ZKUnicodeString const& name, IZKUCommandHandler* handler,
                           ZKUnicodeString const& help);
    // False unless name is registered with this very handler.
    bool removeCommandHandler(ZKUnicodeString const& name, IZKUCommandHandler* handler);
    // Hands the command to the handler of its name; false when there is none.
    bool processCommand(ZKUCommand const& command, ZKUnicodeString& reply) const;
    void handleCommand(ZKUCommand const& command, ZKUnicodeString& reply) override;
    // The help text of name, or "No help found for " and name.
    void getHelp(ZKUnicodeString const& name, ZKUnicodeString& reply) const;

private:
    ZKUMapImpl<ZKUWideStringKey, CommandHanderInfo, kAllocBucketGeneral> mHandlers;
};
