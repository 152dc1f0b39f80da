/*
 * Makes messages by cloning the prototype stored for a type id. The name, XML and property-map
 * forms first reduce their input to an id, then the clone fills itself in through its own virtual
 * loader, so the factory needs no knowledge of payloads. Prototypes must be registered before
 * messages are created, because a type without one yields null.
 */
#include "core/message/ZKUMessageFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include "console/OS.h"

ZKUMessageFactory* ZKUMessageFactory::spInstance = nullptr;

ZKUMessageFactory* ZKUMessageFactory::getMessageFactory()
{
    if (spInstance == nullptr)
    {
        spInstance = new (ZKUMessage::kAllocBucketMessages) ZKUMessageFactory();
        if (spInstance == nullptr)
        {
            OSFatal("Out of memory for the message factory.");
        }
    }
    return spInstance;
}

void ZKUMessageFactory::shutdown()
{
    delete spInstance;
    spInstance = nullptr;
}

void ZKUMessageFactory::registerMessagePrototype(unsigned int typeId, ZKUMessage* prototype)
{
    auto const present = mPrototypes.find(typeId);
    if (present != mPrototypes.end())
    {
        delete present->value;
        if (prototype == nullptr)
        {
            mPrototypes.erase(present);
            return;
        }
    }
    // A null prototype for an id without an entry ends here and stores nothing. The map therefore
    // holds no null values, which createMessage relies on when it calls clone unchecked.
    if (prototype != nullptr)
    {
        mPrototypes.insert(typeId, prototype, true);
    }
}

ZKUMessage* ZKUMessageFactory::createMessage(unsigned int typeId) const
{
    auto const entry = mPrototypes.find(typeId);
    return entry != mPrototypes.end() ? entry->value->clone() : nullptr;
}

ZKUMessage* ZKUMessageFactory::createMessage(ZKStringToken const& name) const
{
    unsigned int const typeId = ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(name);
    // Id 0 is what the lookup gives for an absent or unregistered name, so such input ends here
    // without a search of the prototypes.
    return typeId != 0 ? createMessage(typeId) : nullptr;
}

ZKUMessage* ZKUMessageFactory::createMessage(ZKUXMLNode const& element) const
{
    ZKUMessage* const message =
        createMessage(element.getAttrStringToken(ktypeToken.getToken(), ZKStringToken::sEmptyString));
    if (message != nullptr)
    {
        message->loadXML(element);
    }
    return message;
}

ZKUMessage* ZKUMessageFactory::createMessage(IZKPropertyMap const& map) const
{
    ZKUMessage* const message = createMessage(map.getStringToken(ktypeToken, ZKStringToken::sEmptyString));
    if (message != nullptr)
    {
        message->loadFromPropertyMap(map);
    }
    return message;
}
