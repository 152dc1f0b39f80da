#pragma once
#include "core/message/ZKUIMessageTypeIDFinder.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKStringToken.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;

// The one table from message type name to type id and back, filled by the registries at start-up.
// Ids follow the order of registration within each registry's range, so data names types, never
// ids. Names are ordered by intern sequence for the binary search of findTypeId.
class ZKUMessageTypeManager : public ZKUIMessageTypeIDFinder
{
public:
    // The singleton, made on the first call.
    static ZKUMessageTypeManager* getMessageTypeManager();
    // Deletes the singleton; the next getMessageTypeManager makes an empty one.
    static void shutdown();
    // Where names that no registry registered are reported; none by default.
    static void setErrorHandler(IZKErrorHandler* handler) { spErrorHandler = handler; }

    // Binds name to the next id and advances the counter. A name bound already moves to the new
    // id; its old id then resolves to no name.
    unsigned int assignNextTypeId(ZKStringToken const& name);
    // Where the next assignNextTypeId counts from: each registry starts at its own base.
    void setNextTypeId(unsigned int id) { mNextTypeId = id; }
    // The id bound to name; 0 for the empty token and, reported, for a name never registered.
    unsigned int findTypeId(ZKStringToken const& name) const override;
    // The name bound to id, or the empty token.
    ZKStringToken const& findNameById(unsigned int id) const override;

private:
    static ZKUMessageTypeManager* spInstance;
    static IZKErrorHandler* spErrorHandler;

    unsigned int mNextTypeId = 0;
    ZKUMapImpl<ZKStringToken, unsigned int, ZKUMessage::kAllocBucketMessages> mEntries;
};
