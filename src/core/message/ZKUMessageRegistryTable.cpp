/*
 * Turns a registry's tables into registered types and prototypes. registerTypeNames writes each
 * assigned id through the row's pointer, and registerPrototypes later reads ids through such
 * pointers, so the names must be registered first. Otherwise a prototype would be built with, and
 * stored under, whatever the variable held before.
 */
#include "core/message/ZKUMessageRegistryTable.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKASendDirectedMessageToEntityByNameMessage.h"
#include "core/message/ZKEntityMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMsgCollision.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyMapMessageFactory.h"

namespace
{
ZKUMessage* makePrototype(ZKUMessageRegistryTable::Prototype const& prototype)
{
    using Table = ZKUMessageRegistryTable;
    unsigned int const id = *prototype.id;
    eAllocBucket const bucket = prototype.bucket;
    switch (prototype.kind)
    {
    case Table::kPlain:
        return new (bucket) ZKUMessage(id);
    case Table::kPropertyMap:
        return ZKPropertyMapMessageFactory().createPropertyMapMessage(bucket, id, nullptr);
    case Table::kStringToken:
        return new (bucket) ZKUStringTokenMessage(id);
    case Table::kUnicodeStringToken:
        return new (bucket) ZKUnicodeStringTokenMessage(id);
    case Table::kInt:
        return new (bucket) ZKUIntMessage(id, prototype.value);
    case Table::kBool:
        return new (bucket) ZKUBoolMessage(id, prototype.value != 0);
    case Table::kFloat:
        // Rows carry their payload as an int, so a float prototype can start only at a whole
        // number: a value of 3 gives 3.0 here and true for a bool.
        return new (bucket) ZKUFloatMessage(id, static_cast<float>(prototype.value));
    case Table::kGUID:
        return new (bucket) ZKUGUIDMessage(id, IZKUGUIDGenerator::kInvalidGUID);
    case Table::kEntity:
        return new (bucket) ZKEntityMsg(id, nullptr);
    case Table::kEntityHandle:
        return new (bucket) ZKUEntityHandleMessage(id, ZKEntityHandle::Null);
    case Table::kSendDirectedByName:
        // The row's id is not passed to this class, nor to the sound message below. It serves only
        // as the key in the factory, so it must match the id the class gives itself.
        return new (bucket) ZKASendDirectedMessageToEntityByNameMessage(ZKStringToken());
    case Table::kPlaySoundFromEntity:
        return new (bucket) ZKUMsgPlaySoundFromEntity(nullptr);
    case Table::kCollision:
        return new (bucket) ZKUMsgCollision(id);
    }
    // Reached by a kind without a case. ZKUMessageFactory takes null as a removal: it stores
    // nothing and drops a prototype already held for the id.
    return nullptr;
}
} // namespace

void ZKUMessageRegistryTable::registerTypeNames(ZKUMessageTypeManager& typeManager, unsigned int firstId,
                                                std::span<TypeName const> names)
{
    // Ids follow table order: a firstId of 100 and three names give 100, 101 and 102. Inserting or
    // moving a row therefore changes the ids of the rows after it.
    typeManager.setNextTypeId(firstId);
    for (TypeName const& type : names)
    {
        *type.id = typeManager.assignNextTypeId(ZKStringToken(type.name));
    }
}

void ZKUMessageRegistryTable::registerPrototypes(IZKUMessageFactory& factory,
                                                 std::span<Prototype const> prototypes)
{
    for (Prototype const& prototype : prototypes)
    {
        factory.registerMessagePrototype(*prototype.id, makePrototype(prototype));
    }
}
