#pragma once
#include "entity/IZKEntityOperator.h"
#include "property/keys/ZKPropertyKey.h"

class ZKPropertyValue;

// Accepts an entity whose value under the key equals the given value; an entity without the key
// is rejected.
class ZKEntityPropertyMatchesOperator : public IZKEntityOperator
{
public:
    // Borrows key and value, which must outlive the operator.
    ZKEntityPropertyMatchesOperator(ZKPropertyKey const& key, ZKPropertyValue const& value);
    // Copies the key and owns the value (null matches nothing).
    ZKEntityPropertyMatchesOperator(ZKPropertyKey key, ZKPropertyValue* value);
    ~ZKEntityPropertyMatchesOperator() override;
    ZKEntityPropertyMatchesOperator(ZKEntityPropertyMatchesOperator const&) = delete;
    ZKEntityPropertyMatchesOperator& operator=(ZKEntityPropertyMatchesOperator const&) = delete;

    bool operateOnEnt(IZKEntity& entity) override;

private:
    ZKPropertyKey mOwnedKey;
    ZKPropertyValue* mpOwnedValue = nullptr;
    ZKPropertyKey const& mKey;
    ZKPropertyValue const* mpValue;
};
