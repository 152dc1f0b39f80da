/*
 * Turns a dispatched message into one line of report text when its type name is on the list in the
 * environment variable. The inline trace in the header leads to traceNamed, which reads the list
 * once, finds the message's name through the type manager and formats the payload by the message's
 * class. Property maps go through a visitor that gathers one entry per property and joins them
 * afterwards. With an empty list, traceNamed sets the shared flag that keeps trace from calling it
 * again.
 */
#include "core/message/ZKUMessageTracer.h"

#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/string/ZKIdentifier.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyMapMessage.h"

#include "console/OS.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// A payload map's numbers, flags and names as "Key value", sorted by key; other values show their
// key alone.
class ZKUMessageTracerMapWriter : public IZKPropertyVisitor
{
public:
    // The type argument is ignored: the value is probed for one type after another and the first
    // match is written. Floats get the six decimals of std::to_string, so 0.5 reads "0.500000".
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const& value) override
    {
        std::string entry = key.getToken().getStr().c_str();
        if (ZKIdentifier const* id = value.tryGet<ZKIdentifier>())
            entry += std::string(" ") + id->getToken().getStr().c_str();
        else if (ZKStringToken const* token = value.tryGet<ZKStringToken>())
            entry += std::string(" ") + token->getStr().c_str();
        else if (bool const* flag = value.tryGet<bool>())
            entry += *flag ? " true" : " false";
        else if (float const* real = value.tryGet<float>())
            entry += " " + std::to_string(*real);
        else if (value.readsAs<int>())
            entry += " " + std::to_string(value.get<int>());
        entries.push_back(entry);
    }
    // Empty for an empty map.
    std::string text()
    {
        // Without this test an empty map would come out as " {}".
        if (entries.empty())
            return "";
        // Sorting makes the line independent of the order in which the map visits its properties.
        std::sort(entries.begin(), entries.end());
        std::string out;
        for (std::string const& entry : entries)
            out += (out.empty() ? "" : ", ") + entry;
        return " {" + out + "}";
    }

private:
    std::vector<std::string> entries;
};

void ZKUMessageTracer::traceNamed(ZKUMessage const& message)
{
    // Read once: the names are compared as text, so types registered later are traced too.
    static std::string const names = []
    {
        char const* const value = std::getenv("ZK_TRACE_MESSAGES");
        // Commas at both ends let a name match only as a whole: "Pause,ExitApp" becomes
        // ",Pause,ExitApp,", which holds ",ExitApp," but not ",Exit,". Blanks are kept, so a name
        // written after ", " does not match.
        return value != nullptr && *value != 0 ? "," + std::string(value) + "," : std::string();
    }();
    if (names.empty())
    {
        // Relaxed order is enough, as the flag guards no other data: a thread that still reads
        // false comes here once more and returns.
        sUnset.store(true, std::memory_order_relaxed);
        return;
    }
    ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
    if (types == nullptr)
    {
        return;
    }
    std::string const name = types->findNameById(message.getTypeId()).getStr().c_str();
    // An id without a name is dropped first, because it would search for ",," and match a list
    // with a doubled comma.
    if (name.empty() || names.find("," + name + ",") == std::string::npos)
    {
        return;
    }
    // Stays empty when no class below matches. A collision adds its bump category only with the
    // 0x80 bit set: flags 0xA0 pass, 0x20 alone shows the name only.
    std::string payload;
    if (auto const* number = dynamic_cast<ZKUIntMessage const*>(&message))
        payload = " {" + std::to_string(number->getValue()) + "}";
    else if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        payload = flag->getValue() ? " {true}" : " {false}";
    else if (auto const* real = dynamic_cast<ZKUFloatMessage const*>(&message))
        payload = " {" + std::to_string(real->getValue()) + "}";
    else if (auto const* token = dynamic_cast<ZKUStringTokenMessage const*>(&message))
        payload = std::string(" {") + token->getValue().getStr().c_str() + "}";
    else if (auto const* collision = dynamic_cast<ZKUMsgCollision const*>(&message);
             collision != nullptr && (collision->getFlags() & ZKUMsgCollision::kProxyMessageFlag) != 0)
        payload = " {bump " + std::to_string(collision->getBumpCategory()) + "}";
    else if (auto const* mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
             mapMessage != nullptr && mapMessage->getVal())
    {
        ZKUMessageTracerMapWriter writer;
        mapMessage->getVal()->acceptPropertyVisitor(writer);
        payload = writer.text();
    }
    // The payload brings its own leading space, so a bare name leaves no trailing blank.
    OSReport("Message %s%s\n", name.c_str(), payload.c_str());
}
