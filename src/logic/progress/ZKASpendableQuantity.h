#pragma once
#include "logic/progress/ZKASaturatingAdder.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMapSerializable.h"

// An amount that is added to and spent, saved under its own key.
class ZKASpendableQuantity final : public IZKPropertyMapSerializable
{
public:
    // Saves older than this restore the initial amount.
    static constexpr unsigned int kFirstVersionWithSpendables = 4;

    ZKASpendableQuantity(ZKPropertyKey const& key, unsigned int initial, IZKErrorHandler& errors)
        : mCurrent(initial), mInitial(initial), mKey(key),
          mAdder(errors, "A spendable amount reached its largest value; what was added beyond it is lost.")
    {
    }

    unsigned int getCurrent() const { return mCurrent; }
    // False, and nothing spent, when less than amount is left.
    bool spend(unsigned int amount);
    // Stops at the largest amount (a save may hold one near it); the first such stop is reported.
    void add(unsigned int amount);

    // A save without the key holds 0.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    unsigned int mCurrent;
    unsigned int const mInitial;
    ZKPropertyKey const mKey;
    ZKASaturatingAdder mAdder;
};
