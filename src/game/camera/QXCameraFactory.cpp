/*
 * Builds a camera from a creation description: the type name picks the class, and the shared
 * settings are then applied in the same way to either.
 */
#include "game/camera/QXCameraFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/camera/CameraCreationDescription.h"
#include "game/camera/QXCameraFirstPerson.h"

// Only a reference to the bus is kept, so the bus must outlive the factory.
QXCameraFactory::QXCameraFactory(IZKUMessageHandler& bus, float aspectRatio)
    : mBus(bus), mAspectRatio(aspectRatio)
{
}

ZKCameraBase* QXCameraFactory::createCameraFromDescription(CameraCreationDescription* description)
{
    if (description == nullptr)
    {
        return nullptr;
    }
    CameraCreationDescription const& d = *description;
    ZKCameraBase* camera = nullptr;
    if (d.typeName == "FirstPerson")
    {
        auto* const firstPerson = new (CameraCreationDescription::kAllocBucket) QXCameraFirstPerson(mBus);
        // The initial view takes a direction, not a look-at point: position (1, 0, 0) and look-at
        // (4, 0, 0) give (3, 0, 0), which is not normalized.
        firstPerson->setInitialView(d.position, d.lookAt - d.position, d.up);
        camera = firstPerson;
    }
    else
    {
        // Any other name ends here, unknown ones included, without a report.
        camera = new (CameraCreationDescription::kAllocBucket) ZKCameraBase();
    }
    camera->setProj(d.nearClip, d.farClip, d.aspectRatio, d.fieldOfView, d.topCutOff, d.bottomCutOff, false);
    camera->setView(d.position, d.lookAt, d.up, false);
    for (int type : d.hideTypes)
    {
        camera->addHideType(type);
    }
    camera->setFlags(d.flags);
    camera->setShadowFocusBox(d.shadowFocusBox);
    return camera;
}
