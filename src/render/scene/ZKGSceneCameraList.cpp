/*
 * Collects the cameras among a scene's bone attachments and answers queries about them by name or
 * by handle. The constructor fills three parallel arrays once, and a handle is simply an index
 * into them. Name lookups turn into a handle first, and each access to a camera then passes
 * through cameraAt, which does the range check. The arrays hold pointers into the scene data,
 * which must therefore outlive the list.
 */
#include "render/scene/ZKGSceneCameraList.h"

#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBoneAttachment.h"
#include "physkit/hkClass.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkString.h"
#include "physkit/hkxCamera.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKHavokHKXNodeUtil.h"

namespace
{
// An attachment can hold an object of another type, so its class name is compared with that of
// hkxCamera. An attachment without a class or class name is no camera.
bool holdsCamera(hkaBoneAttachment const& attachment)
{
    hkClass const* const klass = attachment.m_attachment.m_class;
    return klass != nullptr && klass->getName() != nullptr &&
           hkString::strCmp(klass->getName(), hkxCameraClass.getName()) == 0;
}

ZKUVector3 convertFromHavok(hkVector4 const& v)
{
    return ZKUVector3(v.x, v.y, v.z);
}
} // namespace

ZKGSceneCameraList::ZKGSceneCameraList(hkaAnimationContainer const& container, hkxScene const& scene)
{
    for (hkInt32 i = 0; i < container.m_numAttachments; ++i)
    {
        hkaBoneAttachment const* const attachment = container.m_attachments[i];
        if (attachment == nullptr || !holdsCamera(*attachment))
            continue;
        // The three arrays must grow together, because one index selects the name, attachment and
        // node of the same camera. Skipped attachments take no index: for light, camera A, mesh,
        // camera B, A gets 0 and B gets 1.
        mNames.emplace_back(attachment->m_name != nullptr ? attachment->m_name : "");
        mAttachments.push_back(attachment);
        mNodes.push_back(scene.findNodeByName(attachment->m_name));
    }
}

ZKUHandle ZKGSceneCameraList::getCameraIndex(ZKStringToken const& name) const
{
    // Searching from the front makes the first of two equal names win; the second can still be
    // reached by its handle.
    for (std::size_t i = 0; i < mNames.size(); ++i)
    {
        if (mNames[i] == name)
            return static_cast<ZKUHandle>(i);
    }
    return kNoCamera;
}

hkxCamera const* ZKGSceneCameraList::getCamera(ZKStringToken const& name, ZKUHandle& handle) const
{
    handle = getCameraIndex(name);
    return cameraAt(handle);
}

hkxCamera const* ZKGSceneCameraList::getCamera(ZKStringToken const& name) const
{
    return cameraAt(getCameraIndex(name));
}

// With two cameras, handles 0 and 1 pass, while 2 or a negative one gives null. The sign is tested
// before the cast, which would turn a negative handle into a huge index. The cast to hkxCamera
// holds because the constructor kept only attachments of that class.
hkxCamera const* ZKGSceneCameraList::cameraAt(ZKUHandle handle) const
{
    return handle >= 0 && static_cast<std::size_t>(handle) < mAttachments.size()
               ? static_cast<hkxCamera const*>(mAttachments[static_cast<std::size_t>(handle)]->m_attachment.m_object)
               : nullptr;
}

bool ZKGSceneCameraList::getCameraPerspective(ZKUHandle const& handle, float& nearDistance,
                                              float& farDistance, float& fieldOfView, float& topCutOff,
                                              float& bottomCutOff) const
{
    hkxCamera const* const camera = cameraAt(handle);
    if (camera == nullptr)
        return false;
    nearDistance = camera->m_near;
    farDistance = camera->m_far;
    fieldOfView = camera->m_fov;
    // Set before the lookups, whose results are ignored, so a camera whose node lacks these
    // attributes still succeeds with zero cut-offs.
    topCutOff = 0.0f;
    bottomCutOff = 0.0f;
    ZKHavokHKXNodeUtil::getAttributeValue(mNodes[handle], "topCutOff", topCutOff);
    ZKHavokHKXNodeUtil::getAttributeValue(mNodes[handle], "bottomCutOff", bottomCutOff);
    return true;
}

bool ZKGSceneCameraList::getPanCameraParameters(ZKUHandle const& handle, float& left, float& right, float& up,
                                                float& down) const
{
    if (cameraAt(handle) == nullptr)
        return false;
    hkxNode const* const node = mNodes[handle];
    // The order decides what is written on failure: if only "rightPan" is missing, left is already
    // set while up and down keep the caller's values.
    return ZKHavokHKXNodeUtil::getAttributeValue(node, "leftPan", left) &&
           ZKHavokHKXNodeUtil::getAttributeValue(node, "rightPan", right) &&
           ZKHavokHKXNodeUtil::getAttributeValue(node, "upPan", up) &&
           ZKHavokHKXNodeUtil::getAttributeValue(node, "downPan", down);
}

ZKUVector3 ZKGSceneCameraList::getCameraFrom(hkxCamera const* camera)
{
    return camera != nullptr ? convertFromHavok(camera->m_from) : ZKUVector3();
}

ZKUVector3 ZKGSceneCameraList::getCameraFocus(hkxCamera const* camera)
{
    return camera != nullptr ? convertFromHavok(camera->m_focus) : ZKUVector3();
}

ZKUVector3 ZKGSceneCameraList::getCameraUp(hkxCamera const* camera)
{
    return camera != nullptr ? convertFromHavok(camera->m_up) : ZKUVector3();
}
