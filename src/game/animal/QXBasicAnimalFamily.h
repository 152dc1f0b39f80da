#pragma once
#include "core/string/ZKStringToken.h"
#include "game/animal/IQXAnimalFamily.h"

#include <utility>

// A family's state as a plain record: it holds and saves the state and tells nobody.
class QXBasicAnimalFamily final : public IQXAnimalFamily
{
public:
    // Saves older than this one hold no family state.
    static constexpr unsigned int kFirstVersionWithState = 8;
    // Nameless, locked, no new animals: what a reset copies.
    static QXBasicAnimalFamily const kNullAnimalFamily;

    QXBasicAnimalFamily() = default;
    explicit QXBasicAnimalFamily(ZKStringToken name) : mName(std::move(name)) {}

    // Below kFirstVersionWithState the record is reset and nothing is read (the name stays).
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    // "AnimalFamily" always, "Unlocked" only when true, "NewChildrenCount" only when not 0.
    void saveToPropertyMap(IZKPropertyMap& map) override;
    ZKStringToken getFamilyName() const override { return mName; }
    bool isUnlocked() const override { return mUnlocked; }
    int getNewAnimalCount() const override { return mNewChildren; }
    void addNewAnimal() override { ++mNewChildren; }
    void removeNewAnimal() override;
    void unlock() override { mUnlocked = true; }
    void copy(IQXAnimalFamily const& other) override;

private:
    ZKStringToken mName;
    bool mUnlocked = false;
    int mNewChildren = 0;
};
