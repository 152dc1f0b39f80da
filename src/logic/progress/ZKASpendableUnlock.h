#pragma once
#include "core/string/ZKIdentifier.h"
#include "logic/progress/ZKASpendableQuantity.h"

class IZKNewManager;

// A spendable amount tied to one item, whose new marker is set when the amount grows and cleared
// when it is spent.
class ZKASpendableUnlock final : public IZKPropertyMapSerializable
{
public:
    ZKASpendableUnlock(IZKNewManager& newManager, ZKIdentifier const& id, ZKPropertyKey const& key,
                       unsigned int initial, IZKErrorHandler& errors)
        : mNewManager(newManager), mID(id), mQuantity(key, initial, errors), mMarked(initial != 0)
    {
    }

    unsigned int getCurrent() const { return mQuantity.getCurrent(); }
    // Clears the marker whether or not the amount sufficed.
    bool spend(unsigned int amount);
    // Sets the marker on the first addition since the last spend.
    void add(unsigned int amount);

    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override { mQuantity.saveToPropertyMap(map); }

private:
    IZKNewManager& mNewManager;
    ZKIdentifier const mID;
    ZKASpendableQuantity mQuantity;
    bool mMarked;
};
