#pragma once
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMapSerializable.h"

// An amount that is added to and spent, saved under its own key.
class ZKASpendableQuantity final : public IZKPropertyMapSerializable
{
public:
    // Saves older than this restore the initial amount.
    static constexpr unsigned int kFirstVersionWithSpendables = 4;

    ZKASpendableQuantity(ZKPropertyKey const& key, unsigned int initial)
        : mCurrent(initial), mInitial(initial), mKey(key)
    {
    }

    unsigned int getCurrent() const { return mCurrent; }
    // False, and nothing spent, when less than amount is left.
    bool spend(unsigned int amount);
    void add(unsigned int amount) { mCurrent += amount; }

    // A save without the key holds 0.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    unsigned int mCurrent;
    unsigned int const mInitial;
    ZKPropertyKey const mKey;
};
