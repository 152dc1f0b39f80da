#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKController.h"
#include "entity/render/IZKEntityRayPicker.h"
#include "game/tools/QXDirtCleaner.h"

class IRALDevice;
class IZKEntityRayPickerFactory;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;
class IZKURandom;

// The dirt of an animal that can get dirty: it makes the animal's dirt cleaner (its "DirtCleaner"),
// answers the dirt messages addressed to the animal, and on each setting activation adds a random
// amount of dirt from "Environments/DirtController.xml" (Base ^ r + Add percent, r up to
// ExponentUpperLimit) unless the animal was just added to the exhibit.
class QXDirtController : public ZKController
{
public:
    static constexpr float kDefaultBase = 1.5f;
    static constexpr float kDefaultAdd = 0.0f;
    static constexpr float kDefaultExponentUpperLimit = 100.0f;

    // The animal can clean (QXDirtCleaner::canClean).
    QXDirtController(ZKEntityHandle& animal, IZKUMessageHandler& bus, unsigned int id, IRALDevice& device,
                     IZKUResourceManager const& resources, IZKURandom const& random,
                     IZKEntityRayPickerFactory const& pickers, IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}
    void createDirtCleaner(IRALDevice& device, IZKErrorHandler& errors);
    void handleAddDirtAtPoint(IZKPropertyMap const& request);
    void notifyRendererChanges();
    QXDirtCleaner* getDirtCleaner() const { return mpCleaner.get(); }

private:
    void addSettingDirt();

    ZKURefCountedPtr<QXDirtCleaner> mpCleaner;
    ZKEntityHandle mAnimal;
    IZKUMessageHandler& mBus;
    ZKURefCountedPtr<IZKEntityRayPicker> mpPicker;
    unsigned int mGUID;
    IZKURandom const& mRandom;
    float mBase = kDefaultBase;
    float mExponentUpperLimit = kDefaultExponentUpperLimit;
    float mAdd = kDefaultAdd;
};
