#include "ai/JVRSubscribedMessageCheck.h"

#include "core/math/IZKErrorHandler.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"

namespace
{
// The subsystems still to come add the names they subscribe to.
char const* const kJVRSubscribedMessageNames[] = {
    "SetVariable",           // variable-table controller
    "SettingDeactivated",    // hand-feeding tracker
    "ActiveBehaviorState",   // behaviour-response controller
    "InactiveBehaviorState", // behaviour-response controller
    "ReadyBehaviorState",    // behaviour-response controller
};
} // namespace

unsigned int JVRSubscribedMessageCheck::reportUnregistered(ZKUMessageTypeManager const& types,
                                                           IZKErrorHandler& errors)
{
    unsigned int reported = 0;
    for (char const* const name : kJVRSubscribedMessageNames)
    {
        if (types.findTypeId(ZKStringToken(name)) != 0)
        {
            continue;
        }
        ZKString text;
        text.printf("AI: the message type \"%s\" it subscribes to is registered by no registry", name);
        errors.report(text.c_str());
        ++reported;
    }
    return reported;
}
