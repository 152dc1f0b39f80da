#include "core/message/ZKUMessageTracer.h"

#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageTypeManager.h"

#include "console/OS.h"

#include <cstdlib>
#include <string>
#include <string_view>

void ZKUMessageTracer::trace(ZKUMessage const& message)
{
    // Read once: the names are compared as text, so types registered later are traced too.
    static std::string const names = [] {
        char const* const value = std::getenv("ZK_TRACE_MESSAGES");
        return value != nullptr && *value != 0 ? "," + std::string(value) + "," : std::string();
    }();
    ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
    if (names.empty() || types == nullptr)
    {
        return;
    }
    std::string const name = types->findNameById(message.getTypeId()).getStr().c_str();
    if (name.empty() || names.find("," + name + ",") == std::string::npos)
    {
        return;
    }
    std::string payload;
    if (auto const* number = dynamic_cast<ZKUIntMessage const*>(&message))
        payload = " {" + std::to_string(number->getValue()) + "}";
    else if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        payload = flag->getValue() ? " {true}" : " {false}";
    else if (auto const* real = dynamic_cast<ZKUFloatMessage const*>(&message))
        payload = " {" + std::to_string(real->getValue()) + "}";
    OSReport("Message %s%s\n", name.c_str(), payload.c_str());
}
