/*
 * Filters kit reports by id and sends the enabled ones to the outputs in turn. The handler and the
 * set of disabled ids share one static state, so they apply to the whole program; ids are enabled
 * until switched off.
 */
#include "physkit/hkError.h"

#include "physkit/hkBaseSystem.h"

#include <cstdio>
#include <set>
#include <string>

namespace
{
struct ReportState
{
    hkError::Handler handler = nullptr;
    void* context = nullptr;
    std::set<int> disabled;
};

ReportState& state()
{
    static ReportState s;
    return s;
}
} // namespace

void hkError::setHandler(Handler handler, void* context)
{
    state().handler = handler;
    state().context = context;
}

void hkError::getHandler(Handler& handler, void*& context)
{
    handler = state().handler;
    context = state().context;
}

void hkError::setEnabled(int id, bool enabled)
{
    if (enabled)
        state().disabled.erase(id);
    else
        state().disabled.insert(id);
}

bool hkError::isEnabled(int id)
{
    return state().disabled.count(id) == 0;
}

void hkError::report(int id, char const* message)
{
    if (!isEnabled(id))
        return;
    // The prefix takes 23 characters and a terminator, so it fits in 32.
    char prefix[32];
    std::snprintf(prefix, sizeof(prefix), "kit report 0x%08X: ", static_cast<unsigned>(id));
    std::string const line = std::string(prefix) + message + "\n";
    std::fputs(line.c_str(), stderr);
    hkBaseSystem::output(line.c_str());
    // The handler runs last and gets the bare message, without prefix or newline.
    if (state().handler)
        state().handler(state().context, id, message);
}
