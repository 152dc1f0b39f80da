#pragma once
#include "core/math/ZKUVector3.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"

class IZKEntity;
class IZKEntityGroup;
class IZKErrorHandler;
class IZKGSceneCameras;
class IZKPropertyMap;

// Finds a description's camera: "EntityName" names a member of the backdrop whose scene file
// carries it (see sceneOf), "CameraName" the camera in that scene. Whatever is missing on
// the way leaves no camera, with one report.
class QXEmbeddedCameraFinder : public IQXEmbeddedCameraFinder
{
public:
    QXEmbeddedCameraFinder(IZKPropertyMap const& map, IZKEntityGroup const& backdrop, IZKErrorHandler& errors);

    hkxCamera const* getCamera() const override { return mpCamera; }
    void fillHideList(HideList& list) const override;
    bool getHelperLocation(ZKStringToken const& name, ZKUTransform& transform) const override;
    ZKUVector3 getCameraPosition() const override { return mCameraPosition; }

    // The scene file of the entity's physics component. Until the physics world makes physics
    // components, an entity without one offers the scene of its model component, the same file.
    static IZKGSceneCameras const* sceneOf(IZKEntity const& entity);

private:
    // The scene cameras of the backdrop member, or null with the reason in why.
    IZKGSceneCameras const* findScene(IZKPropertyMap const& map, IZKEntityGroup const& backdrop,
                                      char const*& why) const;

    hkxCamera const* mpCamera = nullptr;
    IZKGSceneCameras const* mpScene = nullptr;
    ZKUVector3 mCameraPosition;
};
