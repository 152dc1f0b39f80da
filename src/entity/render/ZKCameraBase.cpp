/*
 * Sets a camera up from defaults or a description and lets an optional controller drive it. The
 * controller is set after construction and has to be in place before init() to be activated there;
 * without one, init() and update() leave the view alone.
 */
#include "entity/render/ZKCameraBase.h"

#include "core/string/ZKString.h"
#include "entity/IZKCameraController.h"
#include "game/camera/IZKCameraDescriptionBase.h"

ZKCameraBase::ZKCameraBase()
{
    setViewDir(ZKUVector3::kVectorAxisZ, false);
}

ZKCameraBase::ZKCameraBase(IZKCameraDescriptionBase const& description)
    : ZKRPerspectiveCamera(description), mName(description.getId()),
      mToolPlaneDistance(description.getToolPlaneDistance())
{
    int const count = description.getNumHideTypes();
    for (int index = 0; index < count; ++index)
    {
        mHideTypes.push_back(description.getHideType(index));
    }
    ZKRAABox box;
    if (description.getShadowFocusBox(box))
    {
        // Virtual, but during construction this class's own version runs, not a derived camera's.
        setShadowFocusBox(box);
    }
}

ZKCameraBase::~ZKCameraBase()
{
    delete mpController;
}

void ZKCameraBase::init()
{
    if (mpController != nullptr)
    {
        mpController->activateController();
    }
    // A virtual call, so a derived camera's update runs here with zero elapsed time, after the
    // activation.
    update(0.0f);
}

void ZKCameraBase::update(float)
{
    if (mpController != nullptr)
    {
        mpController->update();
    }
}

void ZKCameraBase::setName(ZKString const& name)
{
    mName = ZKStringToken(name);
}

float ZKCameraBase::toolPlaneDistanceOf(ZKRCamera const& camera)
{
    auto const* const described = dynamic_cast<ZKCameraBase const*>(&camera);
    return described != nullptr ? described->getToolPlaneDistance() : kDefaultToolPlaneDistance;
}
