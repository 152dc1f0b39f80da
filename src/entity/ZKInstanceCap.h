#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKCountChangeCallback.h"
#include "entity/ZKSpawnedObjectHandle.h"

class IZKEntity;
class IZKPropertyMap;
class IZKPropertyMapOperator;
class IZKPropertyVector;
class IZKSpawnedObjectOperator;
class IZKUMessageHandler;
class ZKPropertyMapMessage;
class ZKSpawningObjectPool;
class ZKUTransform;

// How many entities of one kind may exist at once: a pool of that size, whose every count change
// moves the shared free total and is announced as "InstanceCountChanged".
class ZKInstanceCap : public IZKCountChangeCallback
{
public:
    static constexpr int TotalInstanceCap = 20;
    static constexpr int InvalidInstanceCap = -1;

    // Owns the pool; the message and the free total belong to the capped entity manager.
    ZKInstanceCap(ZKIdentifier const& id, int type, ZKSpawningObjectPool* pool, IZKUMessageHandler& handler,
                  ZKPropertyMapMessage& message, int& freeTotal);
    ~ZKInstanceCap() override;
    ZKInstanceCap(ZKInstanceCap const&) = delete;
    ZKInstanceCap& operator=(ZKInstanceCap const&) = delete;

    void onCountChange(unsigned long remaining, int change) override;

    void setCap(int cap);
    IZKEntity* trySpawnEntity(ZKURefCountedPtr<IZKPropertyMap>& description, ZKUTransform const* transform);
    bool replaceEntity(unsigned int guid, IZKPropertyVector const& replacements);
    unsigned long getCurrentInstanceCount() const;
    void removeEntities();
    void removeSpawnedObject(ZKSpawnedObjectHandle const& handle);
    void acceptOperator(IZKSpawnedObjectOperator& op);
    void applyOperatorToSpawnedObject(ZKSpawnedObjectHandle const& handle, IZKPropertyMapOperator& op);
    bool isFull() const;
    ZKIdentifier const& getIdentifier() const { return mId; }
    int getType() const { return mType; }

private:
    ZKIdentifier mId;
    ZKSpawningObjectPool* mPool;
    IZKUMessageHandler& mHandler;
    ZKPropertyMapMessage& mMessage;
    int& mFreeTotal;
    int mType;
};
