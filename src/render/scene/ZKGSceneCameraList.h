#pragma once
#include "core/math/ZKUHandle.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

struct hkaAnimationContainer;
struct hkaBoneAttachment;
struct hkxCamera;
struct hkxNode;
struct hkxScene;

// The cameras of a scene file: the animation container's bone attachments that hold a camera, in
// the container's order, each with the scene node of its name (null without one), whose float
// attributes give the camera's cut-offs and pan limits. A name used twice finds the first.
class ZKGSceneCameraList
{
public:
    static constexpr ZKUHandle kNoCamera = kInvalidHandle;

    ZKGSceneCameraList(hkaAnimationContainer const& container, hkxScene const& scene);

    unsigned int getNumCameras() const { return static_cast<unsigned int>(mNames.size()); }
    // The first camera of that name, or kNoCamera.
    ZKUHandle getCameraIndex(ZKStringToken const& name) const;
    // The camera of that name (handle set as getCameraIndex gives it), or null.
    hkxCamera const* getCamera(ZKStringToken const& name, ZKUHandle& handle) const;
    hkxCamera const* getCamera(ZKStringToken const& name) const;
    // Near, far and vertical field of view as the camera holds them, and the node's "topCutOff"
    // and "bottomCutOff" (0 when absent). False, writing nothing, for an invalid handle.
    bool getCameraPerspective(ZKUHandle const& handle, float& nearDistance, float& farDistance,
                              float& fieldOfView, float& topCutOff, float& bottomCutOff) const;
    // The node's "leftPan", "rightPan", "upPan" and "downPan", read in this order until one is
    // missing (those read before keep their values); true when all four were read. False for an
    // invalid handle (writing nothing) and for a camera without a node.
    bool getPanCameraParameters(ZKUHandle const& handle, float& left, float& right, float& up,
                                float& down) const;

    // The camera's position, focus point and up vector; zero for a null camera.
    static ZKUVector3 getCameraFrom(hkxCamera const* camera);
    static ZKUVector3 getCameraFocus(hkxCamera const* camera);
    static ZKUVector3 getCameraUp(hkxCamera const* camera);

private:
    template <class T> using Array = std::vector<T, ZKAllocator<T, static_cast<eAllocBucket>(50)>>;

    hkxCamera const* cameraAt(ZKUHandle handle) const;

    Array<ZKStringToken> mNames;
    Array<hkaBoneAttachment const*> mAttachments;
    Array<hkxNode const*> mNodes;
};
