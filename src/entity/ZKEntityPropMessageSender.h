#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/IZKEntityOperator.h"
#include "property/keys/ZKPropertyKey.h"

#include <vector>

class IZKUMessageHandler;
class ZKPropertyMapMessage;

// Sends a copy of its template message for each entity, the entity's values of the keys to fill
// added to the payload.
class ZKEntityPropMessageSender : public IZKEntityOperator
{
public:
    static constexpr eAllocBucket kAllocBucketKeys = static_cast<eAllocBucket>(50);
    static constexpr eAllocBucket kAllocBucketFilledValues = static_cast<eAllocBucket>(4);

    explicit ZKEntityPropMessageSender(IZKUMessageHandler& handler) : mHandler(handler) {}
    ~ZKEntityPropMessageSender() override;
    ZKEntityPropMessageSender(ZKEntityPropMessageSender const&) = delete;
    ZKEntityPropMessageSender& operator=(ZKEntityPropMessageSender const&) = delete;

    // Takes ownership of the template, deleting the one set before.
    void setMessageToSend(ZKPropertyMapMessage* message);
    void addKeyToFill(ZKPropertyKey const& key);
    // The template, or null.
    ZKPropertyMapMessage const* getMessageToSend() const { return mpTemplate; }
    using Keys = std::vector<ZKPropertyKey, ZKAllocator<ZKPropertyKey, kAllocBucketKeys>>;
    Keys const& getKeysToFill() const { return mKeysToFill; }

    // Dispatches the filled copy at once; false, sending nothing, without a template.
    bool operateOnEnt(IZKEntity& entity) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_EntPropMessageSender; }

private:
    ZKPropertyMapMessage* mpTemplate = nullptr;
    Keys mKeysToFill;
    IZKUMessageHandler& mHandler;
};
