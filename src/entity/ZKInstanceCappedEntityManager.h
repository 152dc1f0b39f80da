#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/ZKInstanceCap.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <map>

class IZKSettingManager;
class IZKUTimekeeper;
class ZKInstanceCappedEntitySelector;

// Limits how many entities of each capped kind, and of all capped kinds together, exist at once:
// the oldest give way to new ones. Every count change is announced as "InstanceCountChanged" with
// "Identifier", "IntValue" (the kind's room left) and "TotalQuantity" (the room left in all).
class ZKInstanceCappedEntityManager
{
public:
    // The removal operator (may be null) runs on entities before they give way.
    ZKInstanceCappedEntityManager(IZKUMessageHandler& handler, IZKSettingManager& settings,
                                  IZKUTimekeeper const& time,
                                  ZKURefCountedPtr<IZKPropertyMapOperator> removal);
    virtual ~ZKInstanceCappedEntityManager();
    ZKInstanceCappedEntityManager(ZKInstanceCappedEntityManager const&) = delete;
    ZKInstanceCappedEntityManager& operator=(ZKInstanceCappedEntityManager const&) = delete;

    // -1 drops the kind's cap (its entities stay); otherwise sets it, creating it when new.
    virtual void setInstanceCap(ZKStringToken const& kind, ZKIdentifier const& id, int type, int cap);
    // The free total becomes the new total less what the caps hold now.
    virtual void setTotalInstanceCap(int total);
    // Null for a kind without cap or when the cap stays full.
    virtual IZKEntity* tryCreateEntity(ZKStringToken const& kind,
                                       ZKURefCountedPtr<IZKPropertyMap>& description);
    virtual bool replaceEntity(unsigned int guid, IZKPropertyVector const& replacements);
    virtual void removeEntities();

    int getFreeTotal() const { return mFreeTotal; }

private:
    void removeSelected(ZKInstanceCappedEntitySelector const& selector);

    std::map<ZKStringToken, ZKInstanceCap*> mCaps;
    int mFreeTotal = ZKInstanceCap::TotalInstanceCap;
    IZKSettingManager& mSettings;
    IZKUMessageHandler& mHandler;
    IZKUTimekeeper const& mTime;
    ZKPropertyMapMessage mCountMessage;
    ZKURefCountedPtr<IZKPropertyMapOperator> mRemoval;
};
