/*
 * Turns dirt messages for one animal into calls on its cleaner. The constructor subscribes, gives
 * the ray picker its target, reads the settings for random dirt and finally makes the cleaner,
 * which is also stored as a property on the animal. After that processMessage sorts messages by
 * type id, brings levels into 0..100 and passes them on, while a point request first goes through
 * a ray pick to find its texture coordinate. Without a cleaner, processMessage ignores whatever
 * arrives.
 */
#include "game/tools/QXDirtController.h"

#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKURandom.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUVector2.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKEntityMsg.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUIntMessage.h"
#include "entity/IZKEntity.h"
#include "entity/render/IZKEntityRayPickerFactory.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRCollisionResult.h"
#include "render/material/ZKRTexture.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr eAllocBucket kQXDirtControllerBucket = static_cast<eAllocBucket>(13);

// The property holds the interface pointer, so the concrete texture is reached by dynamic_cast. A
// missing property, an empty pointer and a texture of another class all give null.
ZKURefCountedPtr<ZKRTexture> qxAnimalTexture(IZKEntity& animal, ZKPropertyKey const& key)
{
    auto const* const texture = animal.getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(key);
    return ZKURefCountedPtr<ZKRTexture>(texture != nullptr ? dynamic_cast<ZKRTexture*>(texture->get()) : nullptr);
}

// Clamps before narrowing, because the cast alone would wrap: -1 would become 255, while here it
// becomes 0.
unsigned char qxPercent(int value)
{
    return static_cast<unsigned char>(std::clamp(value, 0, 100));
}
} // namespace

QXDirtController::QXDirtController(ZKEntityHandle& animal, IZKUMessageHandler& bus, unsigned int id, IRALDevice& device,
                                   IZKUResourceManager const& resources, IZKURandom const& random,
                                   IZKEntityRayPickerFactory const& pickers, IZKErrorHandler& errors)
    : ZKController(bus, id), mAnimal(animal), mBus(bus), mpPicker(pickers.createRayPicker(kCollisionLayerAll)),
      mGUID(animal.getGUID()), mRandom(random)
{
    // These four are subscribed under the animal's GUID, so dirt meant for another animal does not
    // arrive here; the two below are untargeted.
    for (unsigned int const type : {ZKAMsg::SetEntityDirtLevel, ZKAMsg::AddToEntityDirtLevel,
                                    ZKAMsg::SubtractFromEntityDirtLevel, ZKAMsg::AddDirtAtPoint})
    {
        bus.subscribeToTargetedMessage(mGUID, type, &getListener());
    }
    bus.subscribeToMessage(ZKAMsg::InitializeCleaningChallengeDirtLevel, &getListener());
    bus.subscribeToMessage(ZKAMsg::SettingActivated, &getListener());
    if (mpPicker)
    {
        // handleAddDirtAtPoint does not check which entity a ray hit, so it relies on the target
        // set here.
        mpPicker->setTargetEntity(mAnimal.operator->());
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const config = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Environments/DirtController.xml"), true, kResourceTypePMap);
    // A key absent from the file falls back to its own default; if the file does not load, the
    // members keep the defaults they were initialised with.
    if (config)
    {
        mBase = config->getFloat(kBaseToken, kDefaultBase);
        mAdd = config->getFloat(kAddToken, kDefaultAdd);
        mExponentUpperLimit = config->getFloat(kExponentUpperLimitToken, kDefaultExponentUpperLimit);
    }
    else
    {
        errors.report("Dirt: \"Environments/DirtController.xml\" does not load; settings add dirt by the defaults.");
    }
    createDirtCleaner(device, errors);
}

// If the animal is already gone, mpCleaner stays null, which processMessage tests for.
void QXDirtController::createDirtCleaner(IRALDevice& device, IZKErrorHandler& errors)
{
    IZKEntity* const animal = mAnimal.operator->();
    if (animal == nullptr)
    {
        return;
    }
    mpCleaner = ZKURefCountedPtr<QXDirtCleaner>(new (kQXDirtControllerBucket) QXDirtCleaner(
        device, mBus, *animal, mAnimal, qxAnimalTexture(*animal, kFullyDirtyTextureToken),
        qxAnimalTexture(*animal, kCompletelyDirtyTextureToken), errors));
    // The animal and this controller share one reference-counted cleaner. The property is set
    // before the renderer message goes out, so a listener can already find it.
    animal->setProperty(kDirtCleanerToken, mpCleaner, kQXDirtControllerBucket);
    notifyRendererChanges();
}

void QXDirtController::notifyRendererChanges()
{
    mBus.dispatchMessage(ZKEntityMsg(ZKAMsg::EntityViewPropertiesChanged, mAnimal.operator->()));
}

void QXDirtController::processMessage(ZKUMessage const& message)
{
    if (!mpCleaner)
    {
        return;
    }
    unsigned int const type = message.getTypeId();
    // Null for a message that carries no integer; a level message of the wrong class then matches
    // no branch and is dropped.
    auto const* const number = dynamic_cast<ZKUIntMessage const*>(&message);
    if (type == ZKAMsg::SetEntityDirtLevel && number != nullptr)
    {
        // Levels above 100 are full dirt, never their low byte.
        mpCleaner->setDirtLevel(qxPercent(number->getValue()), false);
    }
    else if (type == ZKAMsg::AddToEntityDirtLevel && number != nullptr)
    {
        mpCleaner->addDirtLevel(qxPercent(number->getValue()));
    }
    else if (type == ZKAMsg::SubtractFromEntityDirtLevel && number != nullptr)
    {
        mpCleaner->subtractDirtLevel(qxPercent(number->getValue()));
    }
    else if (type == ZKAMsg::AddDirtAtPoint)
    {
        auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (ZKURefCountedPtr<IZKPropertyMap> const map = request != nullptr ? request->getVal() : nullptr)
        {
            handleAddDirtAtPoint(*map);
        }
    }
    else if (type == ZKAMsg::InitializeCleaningChallengeDirtLevel)
    {
        // Not forced, so an animal already at full dirt is left as it is.
        mpCleaner->setDirtLevel(100, false);
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        addSettingDirt();
    }
}

void QXDirtController::addSettingDirt()
{
    IZKEntity const* const animal = mAnimal.getConst();
    if (animal == nullptr || animal->getBool(kAnimalNewlyAddedToExhibitToken, false))
    {
        return;
    }
    // With the defaults, an exponent of 10 gives 1.5 ^ 10 = 57.67, cut to 57; at PctDirty 0.25 the
    // new level is 57 + 25 = 82. An exponent of 12 gives 129.7, held at 100.
    float const exponent = mRandom.getRandomFloat(0.0f, mExponentUpperLimit);
    // 1.5 ^ 100 is far beyond an int: clamp as a float first.
    float const extra = std::clamp(std::trunc(mAdd + std::pow(mBase, exponent)), 0.0f, 100.0f);
    float const current = std::clamp(100.0f * animal->getFloat(kPctDirtyToken, 0.0f), 0.0f, 100.0f);
    // Both parts are at most 100, so the sum is at most 200 and qxPercent brings it back to 100.
    mpCleaner->setDirtLevel(qxPercent(static_cast<int>(extra) + static_cast<int>(current)), false);
}

void QXDirtController::handleAddDirtAtPoint(IZKPropertyMap const& request)
{
    // Without a picker, point requests do nothing, but whole-animal levels still work.
    if (!mpPicker)
    {
        return;
    }
    ZKUVector3 const direction = request.getVector3(kDirectionToken, ZKUVector3());
    float const multiplier = request.getFloat(kDirectionMultiplierToken, 1.0f);
    // The ray starts one direction vector beyond the transform's position, not at the position
    // itself.
    ZKUVector3 const origin = request.getZKUTransform(kTransformToken, ZKUTransform::identity()).getTranslation() + direction;
    ZKULineSegment const ray(origin, direction * multiplier);
    ZKUVector2 uv;
    ZKRCollisionResult hit;
    // Must be set before intersectRay: the result holds a pointer through which the texture
    // coordinate reaches uv.
    hit.mpTexCoord0 = &uv;
    if (mpPicker->intersectRay(ray, hit))
    {
        mpCleaner->addDirtAtPoint(uv, request.getFloat(kRadiusToken, 0.0f), request.getFloat(kFloatValueToken, 0.0f));
    }
}
