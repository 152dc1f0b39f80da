/*
 * Keeps the singleton table that binds message type names to numeric ids. Registries fill it
 * through assignNextTypeId; afterwards findTypeId goes from name to id and findNameById goes back.
 */
#include "core/message/ZKUMessageTypeManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"

#include "console/OS.h"

ZKUMessageTypeManager* ZKUMessageTypeManager::spInstance = nullptr;
IZKErrorHandler* ZKUMessageTypeManager::spErrorHandler = nullptr;

ZKUMessageTypeManager* ZKUMessageTypeManager::getMessageTypeManager()
{
    if (spInstance == nullptr)
    {
        spInstance = new (ZKUMessage::kAllocBucketMessages) ZKUMessageTypeManager();
        if (spInstance == nullptr)
        {
            OSFatal("Out of memory for the message types.");
        }
    }
    return spInstance;
}

void ZKUMessageTypeManager::shutdown()
{
    delete spInstance;
    // Cleared so that the next getMessageTypeManager builds a new table instead of returning the
    // deleted one.
    spInstance = nullptr;
}

unsigned int ZKUMessageTypeManager::assignNextTypeId(ZKStringToken const& name)
{
    unsigned int const id = mNextTypeId++;
    mEntries.insert(name, id, true);
    return id;
}

unsigned int ZKUMessageTypeManager::findTypeId(ZKStringToken const& name) const
{
    auto const entry = mEntries.find(name);
    if (entry != mEntries.end())
    {
        return entry->value;
    }
    // The empty token counts as "no type" and gives 0 silently; other misses give 0 too but are
    // reported if a handler is set.
    if (!name.empty() && spErrorHandler != nullptr)
    {
        ZKString text;
        text.printf("Unknown message type \"%s\".", name.getStr().c_str());
        spErrorHandler->report(text.c_str());
    }
    return 0;
}

ZKStringToken const& ZKUMessageTypeManager::findNameById(unsigned int id) const
{
    // The map is ordered by name, so finding an id means walking the entries.
    for (auto const& entry : mEntries)
    {
        if (entry.value == id)
        {
            return entry.key;
        }
    }
    return ZKStringToken::sEmptyString;
}
