#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

class IZKPropertyMap;
class ZKPropertyKey;

// One species template of a family's catalogue: its card and a private copy of the instance data
// of the ready-made animal it shows.
class QXAnimalTemplate
{
public:
    QXAnimalTemplate(ZKURefCountedConstPtr<IZKPropertyMap> card, ZKURefCountedPtr<IZKPropertyMap> instanceData);

    ZKStringToken const& getAnimalFact1LocID() const;
    ZKStringToken const& getAnimalFact2LocID() const;
    ZKStringToken const& getPopulationLocID() const;
    ZKStringToken const& getDistributionImageName() const;
    ZKStringToken const& getScaleImageName() const;
    ZKIdentifier const& getUnlockableID() const;
    // The card's "BoolValue"; false without it.
    bool isHidden() const;
    // Whether the editor's random choice may pick it; true without "UseRandom".
    bool useRandom() const;
    ZKURefCountedConstPtr<IZKPropertyMap> const& getTemplateData() const { return mCard; }
    ZKURefCountedPtr<IZKPropertyMap> const& getTemplateInstanceData() const { return mInstanceData; }

private:
    ZKStringToken const& cardToken(ZKPropertyKey const& key) const;

    ZKURefCountedConstPtr<IZKPropertyMap> mCard;
    ZKURefCountedPtr<IZKPropertyMap> mInstanceData;
};
