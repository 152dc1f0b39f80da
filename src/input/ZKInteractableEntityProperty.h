#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/ZKAllocator.h"
#include "input/ZKInteractionResponse.h"

#include <vector>

class ZKInteractionModeType;
class ZKInteractionType;

// The value of an entity's "Interactable" property: its responses, in order. Owns them.
class ZKInteractableEntityProperty : public ZKURefCounted
{
public:
    static constexpr eAllocBucket kAllocBucketResponses = static_cast<eAllocBucket>(13);
    using Responses =
        std::vector<ZKInteractionResponse*, ZKAllocator<ZKInteractionResponse*, kAllocBucketResponses>>;

    ZKInteractableEntityProperty() = default;
    ~ZKInteractableEntityProperty();
    ZKInteractableEntityProperty(ZKInteractableEntityProperty const&) = delete;
    ZKInteractableEntityProperty& operator=(ZKInteractableEntityProperty const&) = delete;

    void reserve(unsigned long count) { mResponses.reserve(count); }
    // Takes response over.
    void addResponse(ZKInteractionResponse* response) { mResponses.push_back(response); }
    Responses const& getResponses() const { return mResponses; }
    // The first response for the mode, or null.
    ZKInteractionResponse const* findResponseForInteractionType(ZKInteractionModeType const& mode) const;
    // That response when it also answers the interaction type, else null.
    ZKInteractionResponse const* findResponseForInteractionType(ZKInteractionModeType const& mode,
                                                                ZKInteractionType const& type) const;
    bool hasResponseForInteractionType(ZKInteractionModeType const& mode) const
    {
        return findResponseForInteractionType(mode) != nullptr;
    }

private:
    Responses mResponses;
};
