#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "logic/IZKPropertyMapOperator.h"

#include <memory>

class IZKPropertyMap;
class IZKSettingManager;
class IZKURandom;
class IZKUTimekeeper;
class ZKRandomSpawningObjectPool;

// Hands out objects where data attach it (a toy box, a food trough): each operation spawns one of
// "Descriptions" at random at the operated map's "Transform" (moved by its "LaunchTransform" when it
// has one, else without rotation), runs "Operator" on it and plays "FullParticleSystem" there; with
// "MaxDrops" of its objects in the world it spawns nothing and plays "EmptyParticleSystem".
// "ToolWellRemoveAll" removes every object it spawned. A map without "Transform" is not operated on.
class QXObjectDispenser : public IZKPropertyMapOperator, public ZKUListener
{
public:
    QXObjectDispenser(ZKURefCountedPtr<IZKPropertyMap> configuration, IZKUMessageHandler& handler,
                      IZKURandom const& random, IZKSettingManager const& settings, IZKUTimekeeper const& time);
    ~QXObjectDispenser() override;
    QXObjectDispenser(QXObjectDispenser const&) = delete;
    QXObjectDispenser& operator=(QXObjectDispenser const&) = delete;

    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_ObjectDispenser; }
    void processMessage(ZKUMessage const& message) override;

    ZKURefCountedPtr<IZKPropertyMap> const& getConfiguration() const { return mConfiguration; }

private:
    ZKURefCountedPtr<IZKPropertyMap> mConfiguration;
    std::unique_ptr<ZKRandomSpawningObjectPool> mPool;
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
};
