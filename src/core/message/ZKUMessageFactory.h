#pragma once
#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKUMessage.h"
#include "property/value/ZKUMapImpl.h"

class ZKStringToken;

// The process-wide message factory: one owned prototype per type id, sorted by id.
class ZKUMessageFactory : public IZKUMessageFactory
{
public:
    // The singleton, made on the first call.
    static ZKUMessageFactory* getMessageFactory();
    // Deletes the singleton and its prototypes; the next getMessageFactory makes an empty one.
    static void shutdown();

    ZKUMessageFactory() = default;
    ~ZKUMessageFactory() override = default;

    void registerMessagePrototype(unsigned int typeId, ZKUMessage* prototype) override;
    ZKUMessage* createMessage(unsigned int typeId) const override;
    ZKUMessage* createMessage(ZKUXMLNode const& element) const override;
    ZKUMessage* createMessage(IZKPropertyMap const& map) const override;
    // The type of that name; null for a name no registry registered.
    ZKUMessage* createMessage(ZKStringToken const& name) const;

private:
    using Prototypes =
        ZKUMapImpl<unsigned int, ZKUMessage*, ZKUMessage::kAllocBucketMessages,
                   ZKUMapRemoval_Delete<unsigned int, ZKUMessage*, ZKUMessage::kAllocBucketMessages>>;

    static ZKUMessageFactory* spInstance;

    Prototypes mPrototypes;
};
