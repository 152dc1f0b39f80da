/*
 * Drives a screen element through two action maps built once, one to show or hide it and one to
 * move it. Their argument vectors are kept as members, so each send writes new values into fixed
 * slots and dispatches the same map again. setEntity() sends the show action only when the
 * entity's GUID changes, while update() sends a position as long as the handle is not null.
 */
#include "game/entity/world/QXEntityOverlayUpdater.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/camera/IZKRCameraMgr.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderer.h"

namespace
{
constexpr auto kOverlayBucket = static_cast<eAllocBucket>(64);

template <class T> void append(IZKPropertyVector& vector, ZKPropertyType type, T const& value)
{
    vector.addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(kOverlayBucket, value));
}

// Pairs an action name with its arguments. The map is given the reference-counted vector itself,
// and the class relies on later edits to that vector showing up in the next send.
ZKURefCountedPtr<IZKPropertyMap> action(char const* name, ZKURefCountedPtr<IZKPropertyVector> const& arguments)
{
    ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kOverlayBucket));
    map->setProperty(kGUIActionToForceToken, ZKString(name), kOverlayBucket);
    map->setProperty(kGUIActionToForceParametersToken, arguments, kOverlayBucket);
    return map;
}
} // namespace

QXEntityOverlayUpdater::QXEntityOverlayUpdater(IZKUMessageHandler& bus, ZKRRenderer const& renderer,
                                               ZKStringToken const& target, char const* showAction,
                                               char const* updateAction, int elementIndex)
    : mGUI(bus), mRenderer(renderer), mTarget(target),
      mShowArguments(new (kOverlayBucket) ZKPropertyVector), mPosition(new (kOverlayBucket) ZKPropertyVector)
{
    // Slot 0 is the element index, slot 1 is x and slot 2 is y. updateOverlay() writes by slot
    // number and as float, so neither the order nor the types may change alone.
    append(*mPosition, kPropertyType_int, elementIndex);
    append(*mPosition, kPropertyType_float, 0.0f);
    append(*mPosition, kPropertyType_float, 0.0f);
    // Slot 0 is the element index and slot 1 the visible flag; extra arguments begin at slot 2.
    append(*mShowArguments, kPropertyType_int, elementIndex);
    append(*mShowArguments, kPropertyType_bool, false);
    mShowMap = action(showAction, mShowArguments);
    mUpdateMap = action(updateAction, mPosition);
}

void QXEntityOverlayUpdater::setEntity(ZKEntityHandle const& entity, ZKURefCountedPtr<IZKPropertyVector> extraArguments)
{
    // Setting the same entity again sends nothing, so its new extra arguments are ignored. Going
    // from one entity straight to another sends a single show, with no hide between them.
    if (entity.getGUID() != mEntity.getGUID())
    {
        showOverlay(!entity.isNull(), extraArguments.get());
    }
    mEntity = entity;
}

void QXEntityOverlayUpdater::update()
{
    if (!mEntity.isNull())
    {
        updateOverlay();
    }
}

void QXEntityOverlayUpdater::showOverlay(bool visible, IZKPropertyVector const* extraArguments)
{
    (*mShowArguments)[1]->get<bool>() = visible;
    // Drops the extras of the previous call, from the back so that the remaining indices stay
    // valid. With five arguments it removes slots 4, 3 and 2 and keeps the two fixed ones.
    for (unsigned long i = mShowArguments->size(); i > 2; --i)
    {
        mShowArguments->removeProperty(i - 1);
    }
    if (visible && extraArguments != nullptr)
    {
        for (PropertyTypeValuePair const& extra : *extraArguments)
        {
            // A new value is created from each extra, in this class's bucket, instead of adding
            // the caller's value object.
            mShowArguments->addProperty(extra.type, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                        kOverlayBucket, *extra.value));
        }
    }
    mGUI.sendAction(mTarget, mShowMap);
}

void QXEntityOverlayUpdater::updateOverlay()
{
    IZKEntity const* const entity = mEntity.getConst();
    // A handle can be non-null and still not resolve. No position goes out then, and no hide
    // action either.
    if (entity == nullptr)
    {
        return;
    }
    ZKUVector3 const point = entity->getWorldTranslation();
    // These values stand unless the point is in front, since a perspective projection can also
    // place a point behind the camera on the screen.
    float x = kOffScreen;
    float y = kOffScreen;
    if (isInFrontOfCamera(point))
    {
        mRenderer.uniScreenCoordsFromWorldPoint(point, x, y);
    }
    (*mPosition)[1]->get<float>() = x;
    (*mPosition)[2]->get<float>() = y;
    mGUI.sendAction(mTarget, mUpdateMap);
}

bool QXEntityOverlayUpdater::isInFrontOfCamera(ZKUVector3 const& point) const
{
    // Without a camera manager or a current camera the point counts as in front, so it is still
    // projected.
    ZKRCamera const* const camera = mpCameras != nullptr ? mpCameras->getCurrentCamera() : nullptr;
    // The sign of the dot product tells the side. For a camera at the origin looking along (0, 0,
    // 1), the point (3, 0, 5) gives 5 and is in front, while (3, 0, -5) gives -5. A point level
    // with the camera gives 0 and counts as behind.
    return camera == nullptr || (point - camera->getPosition()).dot(camera->getViewDir()) > 0.0f;
}
