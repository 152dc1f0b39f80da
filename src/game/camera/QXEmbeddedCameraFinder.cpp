/*
 * Resolves the camera a description names once, in the constructor, by going from entity to scene
 * to camera. findScene and sceneOf take the first two steps and the constructor the last, while
 * why carries the reason for a failure to the single report at the end. The later queries only
 * read the pointers found there. The finder does not own them, so the scene must outlive it.
 */
#include "game/camera/QXEmbeddedCameraFinder.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityGroup.h"
#include "game/entity/component/QXModelComponent.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "render/IZKModelComponent.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"

QXEmbeddedCameraFinder::QXEmbeddedCameraFinder(IZKPropertyMap const& map, IZKEntityGroup const& backdrop,
                                               IZKErrorHandler& errors)
{
    char const* why = nullptr;
    // The scene is kept even when the camera turns out to be missing, so getHelperLocation can
    // still answer while fillHideList adds nothing.
    mpScene = findScene(map, backdrop, why);
    ZKString const* cameraName = map.getPropertyPointerConst<ZKString>(kCameraNameToken);
    if (mpScene != nullptr && cameraName != nullptr)
    {
        mpCamera = mpScene->getCameraList().getCamera(ZKStringToken(cameraName->c_str()));
        why = mpCamera == nullptr ? "its scene has no such camera" : nullptr;
    }
    else if (mpScene != nullptr)
    {
        why = "no \"CameraName\" is given";
    }
    if (mpCamera != nullptr)
    {
        mCameraPosition = ZKGSceneCameraList::getCameraFrom(mpCamera);
        return;
    }
    // why is set on every path that gets here: by findScene when it returned null, by the branches
    // above otherwise. The %s below relies on that.
    ZKString text;
    text.printf("Camera \"%s\" of entity \"%s\" not found (%s); the description's own values stand.",
                cameraName != nullptr ? cameraName->c_str() : "",
                map.getStringToken(kEntityNameToken, ZKStringToken()).getStr().c_str(), why);
    errors.report(text.c_str());
}

IZKGSceneCameras const* QXEmbeddedCameraFinder::findScene(IZKPropertyMap const& map,
                                                          IZKEntityGroup const& backdrop, char const*& why) const
{
    ZKStringToken const* entityName = map.getPropertyPointerConst<ZKStringToken>(kEntityNameToken);
    IZKEntity const* entity = entityName != nullptr ? backdrop.getEntity(*entityName) : nullptr;
    if (entity == nullptr)
    {
        why = entityName != nullptr ? "the backdrop has no such entity" : "no \"EntityName\" is given";
        return nullptr;
    }
    IZKGSceneCameras const* scene = sceneOf(*entity);
    if (scene == nullptr)
    {
        why = "the entity carries no scene";
    }
    return scene;
}

IZKGSceneCameras const* QXEmbeddedCameraFinder::sceneOf(IZKEntity const& entity)
{
    // A physics component settles the answer even when its scene is null; the model component is
    // asked only when there is no physics component.
    if (IZKPhysicsComponent const* physics = IZKPhysicsComponent::of(entity))
    {
        return physics->getSceneCameras();
    }
    ZKURefCountedConstPtr<IZKModelComponent> const* model =
        entity.getPropertyPointerConst<ZKURefCountedConstPtr<IZKModelComponent>>(kModelComponentToken);
    // A model component of another class fails the cast and counts as carrying no scene.
    auto const* component =
        model != nullptr ? dynamic_cast<QXModelComponent const*>(model->get()) : nullptr;
    return component != nullptr ? component->getSceneCameras() : nullptr;
}

void QXEmbeddedCameraFinder::fillHideList(HideList& list) const
{
    if (mpScene != nullptr && mpCamera != nullptr)
    {
        mpScene->readIntListAttributeForObj(const_cast<hkxCamera*>(mpCamera), "hkHideId", list);
    }
}

bool QXEmbeddedCameraFinder::getHelperLocation(ZKStringToken const& name, ZKUTransform& transform) const
{
    return mpScene != nullptr && mpScene->getHelperList().getHelperLocation(name, transform);
}
