/*
 * Turns the property maps of a backdrop description into cameras and files them in the backdrop's
 * camera set. An entry takes one of three ways: a game camera built here together with its
 * controller, a camera copied from a scene camera of a backdrop entity, or a plain camera
 * described by the map alone. The last two first fill a creation description, from which the
 * factory makes the camera. The cameras have to be loaded before the default ones, because
 * choosing a default looks its name up in the set.
 */
#include "game/camera/QXBackdropCameraLoader.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraCreationDescriptionPanning.h"
#include "game/camera/IQXCameraFactory.h"
#include "game/camera/QXCameraAnimalEditor.h"
#include "game/camera/QXCameraAnimalEditorController.h"
#include "game/camera/QXBackdrop.h"
#include "game/camera/QXCameraDescriptionBase.h"
#include "game/camera/QXCameraDescriptionTag.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraMagicMoment.h"
#include "game/camera/QXCameraMagicMomentController.h"
#include "game/camera/QXCameraShadowBoxLoader.h"
#include "game/camera/QXCameraStageView.h"
#include "game/camera/QXCameraStageViewController.h"
#include "game/camera/QXCameraTransition.h"
#include "game/camera/QXCameraTransitionController.h"
#include "game/camera/QXEmbeddedCameraFinder.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyLists.h"
#include "render/ZKRAspectRatio.h"
#include "render/device/RALSetupInfo.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/ZKGSceneCameraList.h"

#include <memory>

// The arguments are kept as references, so they have to outlive the loader.
QXBackdropCameraLoader::QXBackdropCameraLoader(IZKUMessageHandler& bus, IQXCameraFactory& factory,
                                               IZKUTimekeeper const& timekeeper, IZKUGUIDGenerator& guids,
                                               RALSetupInfo const& screen, IZKErrorHandler& errors)
    : mBus(bus), mFactory(factory), mTimekeeper(timekeeper), mGUIDs(guids), mScreen(screen), mErrors(errors)
{
}

bool QXBackdropCameraLoader::loadCamerasFromPropertyMap(QXBackdrop& backdrop, IZKEntityMgr& entities,
                                                        IZKPropertyMap const& description,
                                                        IZKPropertyMap const* settings)
{
    ZKURefCountedPtr<IZKPropertyVector> const cameras = description.getPropertyVector(kCamerasToken, nullptr);
    // An empty list is treated like a missing one: both are reported and fail the load.
    if (!cameras || cameras->size() == 0)
    {
        report(ZKString("Backdrop: the description has no \"Cameras\"."));
        return false;
    }
    bool all = true;
    for (PropertyTypeValuePair const& element : *cameras)
    {
        auto const* camera =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // Two different nulls end here: an element whose value is absent or of another type, and a
        // map pointer that is itself empty. Such an entry fails the result but does not stop the
        // loop.
        if (camera == nullptr || !*camera)
        {
            report(ZKString("Backdrop: an entry of \"Cameras\" is no property map."));
            all = false;
            continue;
        }
        // The call stands to the left of && so that it runs even after an earlier failure. With
        // the operands swapped, the first bad camera would keep the rest from being made.
        all = createCameraFromPropertyMap(backdrop, entities, **camera, settings) && all;
    }
    return all;
}

bool QXBackdropCameraLoader::loadDefaultCamerasFromPropertyMap(QXBackdrop& backdrop,
                                                               IZKPropertyMap const& description)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const defaults =
        description.getPropertyMapConst(kDefaultCameraToken, nullptr);
    if (!defaults)
    {
        report(ZKString("Backdrop: the description has no \"DefaultCamera\"."));
        return false;
    }
    QXBackdropCameraManager& cameras = backdrop.getCameraSet();
    ZKString name;
    // This only adds a candidate name. It becomes the default in the next step, and only if the
    // set holds a camera of that name.
    cameras.addDefaultCameraID(readCameraID(*defaults, kDefaultToken, name) ? name : ZKString("Default"));
    if (readCameraID(*defaults, kDebugToken, name))
    {
        cameras.setDebugCameraID(name);
    }
    // Needs the cameras to be in the set already. When the candidate is not found there, the set's
    // default name stays as it was.
    cameras.findBestMatchingDefaultCamera(mFactory.getAspectRatio());
    // While the backdrop is not main this merely records the active camera. The camera manager
    // hears of it later, when setAsMain activates the set.
    cameras.switchToDefaultCamera(false);
    return true;
}

// The disc's keys declare the default cameras' identifiers as tokens; maps made in code may hold
// strings. Either is read.
bool QXBackdropCameraLoader::readCameraID(IZKPropertyMap const& defaults, ZKPropertyKey const& key, ZKString& out)
{
    ZKStringToken token;
    if (GetProperty(defaults, key, token))
    {
        out = token.getStr();
        return true;
    }
    return GetProperty(defaults, key, out);
}

bool QXBackdropCameraLoader::createCameraFromPropertyMap(QXBackdrop& backdrop, IZKEntityMgr& entities,
                                                         IZKPropertyMap const& camera, IZKPropertyMap const*)
{
    QXCameraDescriptionTag const tag(camera, mErrors);
    // A non-zero type decides before the embedded mark is looked at, so an entry with both becomes
    // a game camera.
    if (tag.type != 0)
    {
        return createGameCamera(backdrop, entities, camera, tag.type);
    }
    if (tag.embedded)
    {
        return createEmbeddedCamera(backdrop, camera);
    }
    ZKString name;
    ZKCameraBase* const made = createNonEmbeddedCamera(camera, name);
    if (made == nullptr)
    {
        return false;
    }
    // The set takes ownership. A later entry with the same name deletes the earlier camera, so the
    // last one in the description wins.
    backdrop.getCameraSet().addCamera(name, made);
    return true;
}

bool QXBackdropCameraLoader::createGameCamera(QXBackdrop& backdrop, IZKEntityMgr& entities,
                                              IZKPropertyMap const& camera, int type)
{
    constexpr int kZooOverview = 2;
    constexpr int kStageView = 3;
    if (type == kZooOverview)
    {
        // No camera class exists for the overview: its entries are passed over.
        return true;
    }
    // The caller passes on the type alone, so the tag is read again for the id under which the
    // camera is filed.
    QXCameraDescriptionTag const tag(camera, mErrors);
    QXEmbeddedCameraFinder const finder(camera, backdrop, mErrors);
    QXCameraDescriptionBase description(camera, finder, mErrors);
    // Fitted before a camera is constructed, because the constructors below take the description
    // and would otherwise get the unadjusted aspect.
    description.setAspectRatio(fitToScreen(description.getAspectRatio()));
    constexpr eAllocBucket kAllocBucketCamera = static_cast<eAllocBucket>(13);
    QXBackdropCameraManager& cameras = backdrop.getCameraSet();
    if (type == kStageView)
    {
        auto* const made = new (kAllocBucketCamera) QXCameraStageView(description, mBus);
        made->setController(new (kAllocBucketCamera) QXCameraStageViewController(
            *made, camera, finder, cameras, mTimekeeper, mBus, mGUIDs.generateID(), mScreen, mErrors));
        // Added last, with the controller already in place: if this id replaces the active camera
        // of a main backdrop, addCamera activates the new one at once.
        cameras.addCamera(tag.id, made);
        return true;
    }
    if (type == QXCameraAnimalEditor::kType)
    {
        auto* const made = new (kAllocBucketCamera) QXCameraAnimalEditor(description, mBus);
        made->setController(new (kAllocBucketCamera) QXCameraAnimalEditorController(
            *made, camera, cameras, mTimekeeper, mBus, finder, mGUIDs.generateID(), mScreen, mErrors));
        cameras.addCamera(tag.id, made);
        return true;
    }
    if (type == QXCameraMagicMoment::kType)
    {
        auto* const made = new (kAllocBucketCamera) QXCameraMagicMoment(description, mBus);
        made->setController(new (kAllocBucketCamera) QXCameraMagicMomentController(
            *made, camera, entities, finder, cameras, mTimekeeper, mBus, mErrors, mGUIDs.generateID()));
        cameras.addCamera(tag.id, made);
        return true;
    }
    // Whatever type was not matched above ends up as a transition camera, unknown numbers
    // included. A new kind of camera therefore needs its own branch before this point.
    auto* const made = new (kAllocBucketCamera) QXCameraTransition(description, mBus);
    // The controller reads the map as it arms; the map outlives the backdrop's description.
    made->setController(new (kAllocBucketCamera) QXCameraTransitionController(
        *made, const_cast<IZKPropertyMap&>(camera), cameras, mTimekeeper, mBus, mErrors, mGUIDs.generateID()));
    cameras.addCamera(tag.id, made);
    return true;
}

bool QXBackdropCameraLoader::createEmbeddedCamera(QXBackdrop& backdrop, IZKPropertyMap const& camera)
{
    CameraCreationDescription* description = nullptr;
    IZKGSceneCameras const* scene = nullptr;
    if (!processEmbeddedCameraAssetFromPropertyMap(description, backdrop, scene, camera))
    {
        return false;
    }
    // The description arrives as a raw pointer and is owned from here on, so the failing return
    // frees it too. It lives only until this function ends, so the factory has to take what it
    // needs during the call.
    std::unique_ptr<CameraCreationDescription> const owned(description);
    ZKCameraBase* const made = mFactory.createCameraFromDescription(description);
    if (made == nullptr)
    {
        ZKString text;
        text.printf("Backdrop: the camera factory made no camera \"%s\".", description->gameCameraId.c_str());
        report(text);
        return false;
    }
    // Two names are in play. The camera itself carries the name of the scene camera, while the set
    // files it under the game camera id, which is the one that default and debug names are matched
    // against.
    made->setScene(scene);
    made->setName(description->sceneCameraName);
    backdrop.getCameraSet().addCamera(description->gameCameraId, made);
    return true;
}

ZKCameraBase* QXBackdropCameraLoader::createNonEmbeddedCamera(IZKPropertyMap const& camera, ZKString& name)
{
    CameraCreationDescription* description = nullptr;
    if (!processCameraAssetFromPropertyMap(description, camera))
    {
        return nullptr;
    }
    std::unique_ptr<CameraCreationDescription> const owned(description);
    ZKCameraBase* const made = mFactory.createCameraFromDescription(description);
    // The name is written only when a camera was made, so the caller has to test the returned
    // pointer before using it.
    if (made != nullptr)
    {
        name = description->gameCameraId;
    }
    return made;
}

bool QXBackdropCameraLoader::processCameraAssetFromPropertyMap(CameraCreationDescription*& description,
                                                               IZKPropertyMap const& camera)
{
    ZKStringToken type;
    // The only key a plain camera cannot do without. It is checked before anything is allocated,
    // so on refusal the caller's pointer is still null and there is nothing to free.
    if (!GetProperty(camera, kTypeToken, type))
    {
        report(ZKString("Backdrop: a camera without \"Type\" is refused."));
        return false;
    }
    ZKString const typeName = type.getStr();
    description = newDescription(typeName);
    // The results of these reads are ignored on purpose of leniency: a missing clip distance,
    // position or id does not refuse the camera.
    GetProperty(camera, kFarClipToken, description->farClip);
    GetProperty(camera, kFOVMultiplierToken, description->fieldOfView);
    GetProperty(camera, kNearClipToken, description->nearClip);
    description->typeName = typeName;
    GetProperty(camera, kGameCameraIDToken, description->gameCameraId);
    GetProperty(camera, kPositionToken, description->position);
    GetProperty(camera, kLookAtPositionToken, description->lookAt);
    if (camera.getBool(kNonSwitchableToken, false))
    {
        description->flags |= CameraCreationDescription::kNonSwitchable;
    }
    GetProperty(camera, kAspectRatioToken, description->aspectRatio);
    // Runs whether or not the map gave an aspect, so the description's own value is fitted to the
    // screen as well.
    description->aspectRatio = fitToScreen(description->aspectRatio);
    // Clearing the field on failure means that a description has a shadow box only if one was
    // loaded successfully.
    if (!QXCameraShadowBoxLoader::loadShadowBox(camera, description->shadowFocusBox, &mErrors))
    {
        description->shadowFocusBox.reset();
    }
    return true;
}

bool QXBackdropCameraLoader::processEmbeddedCameraAssetFromPropertyMap(CameraCreationDescription*& description,
                                                                       QXBackdrop& backdrop,
                                                                       IZKGSceneCameras const*& scene,
                                                                       IZKPropertyMap const& camera)
{
    ZKString id;
    ZKStringToken entityName;
    ZKString cameraName;
    ZKStringToken type;
    ZKString text;
    // Unlike a plain camera, an embedded one needs four keys: its own id, and the entity, scene
    // camera and type it is built from. Nothing is allocated until they and the scene camera have
    // been found.
    if (!GetProperty(camera, kGameCameraIDToken, id) || !GetProperty(camera, kEntityNameToken, entityName) ||
        !GetProperty(camera, kCameraNameToken, cameraName) || !GetProperty(camera, kTypeToken, type))
    {
        report(ZKString("Backdrop: an embedded camera needs \"GameCameraID\", \"EntityName\", \"CameraName\" and "
                        "\"Type\"; it is refused."));
        return false;
    }
    IZKEntity const* const entity = backdrop.getEntity(entityName);
    scene = entity != nullptr ? QXEmbeddedCameraFinder::sceneOf(*entity) : nullptr;
    // The lookup yields both a handle and a pointer. The handle serves the list's queries for pan
    // limits and perspective, the pointer the readers of position, focus, up vector and
    // attributes.
    ZKUHandle handle = ZKGSceneCameraList::kNoCamera;
    hkxCamera const* const found =
        scene != nullptr ? scene->getCameraList().getCamera(ZKStringToken(cameraName.c_str()), handle) : nullptr;
    // One test covers three misses: without the entity there is no scene, and without the scene no
    // lookup takes place, so the pointer is null in either case, as it is when the scene lacks the
    // camera.
    if (found == nullptr)
    {
        text.printf("Backdrop: camera \"%s\" has no scene camera \"%s\" on a backdrop entity \"%s\"; it is refused.",
                    id.c_str(), cameraName.c_str(), entityName.getStr().c_str());
        report(text);
        return false;
    }
    ZKGSceneCameraList const& list = scene->getCameraList();
    ZKString const typeName = type.getStr();
    description = newDescription(typeName);
    // Succeeds only for the type "FirstPerson", for which newDescription makes the panning class.
    // Descriptions of other types carry no pan limits and skip this.
    if (auto* const panning = dynamic_cast<CameraCreationDescriptionPanning*>(description))
    {
        panning->hasPanLimits = list.getPanCameraParameters(handle, panning->leftPan, panning->rightPan,
                                                            panning->upPan, panning->downPan);
    }
    // A missing aspect falls back to the factory's, and the result is fitted to the screen like a
    // given one.
    description->aspectRatio = fitToScreen(camera.getFloat(kAspectRatioToken, mFactory.getAspectRatio()));
    if (camera.getBool(kNonSwitchableToken, false))
    {
        description->flags |= CameraCreationDescription::kNonSwitchable;
    }
    // Overwrites both clip distances with those of the scene camera, so the limits further down
    // have to be applied after this call.
    list.getCameraPerspective(handle, description->nearClip, description->farClip, description->fieldOfView,
                              description->topCutOff, description->bottomCutOff);
    description->gameCameraId = id;
    description->sceneCameraName = cameraName;
    description->position = ZKGSceneCameraList::getCameraFrom(found);
    description->lookAt = ZKGSceneCameraList::getCameraFocus(found);
    description->up = ZKGSceneCameraList::getCameraUp(found);
    description->typeName = typeName;
    // Scene cameras are held to a clip range that plain cameras are not. A near clip of 0.1
    // becomes 0.25 while 0.5 stays; a far clip of 5000 becomes 1000 while 800 stays.
    description->nearClip = description->nearClip < kMinEmbeddedNearClip ? kMinEmbeddedNearClip : description->nearClip;
    description->farClip = description->farClip > kMaxEmbeddedFarClip ? kMaxEmbeddedFarClip : description->farClip;
    ZKGHKXFlagFieldAttributeLoader::Field sceneTypes;
    scene->readIntListAttributeForObj(const_cast<hkxCamera*>(found), "hkHideId", sceneTypes);
    description->hideTypes.assign(sceneTypes.begin(), sceneTypes.end());
    // Types listed in the map are added to those of the scene camera, not put in their place, and
    // duplicates are kept. With 4 and 7 from the scene and 7.0 and 9.0 from the map, the list is
    // 4, 7, 7, 9.
    if (ZKPropertyFloatList const* listed = camera.getPropertyPointerConst<ZKPropertyFloatList>(kHideTypesToken))
    {
        for (float type : *listed)
        {
            // The map stores the types as floats; the cast drops any fraction.
            description->hideTypes.push_back(static_cast<int>(type));
        }
    }
    if (!QXCameraShadowBoxLoader::loadShadowBox(camera, description->shadowFocusBox, &mErrors))
    {
        description->shadowFocusBox.reset();
    }
    return true;
}

// The caller owns the result. The class chosen here decides whether the embedded path reads pan
// limits, so another panning type has to be added to this test.
CameraCreationDescription* QXBackdropCameraLoader::newDescription(ZKString const& typeName)
{
    constexpr eAllocBucket kAllocBucketDescription = CameraCreationDescription::kAllocBucket;
    if (typeName == "FirstPerson")
    {
        return new (kAllocBucketDescription) CameraCreationDescriptionPanning;
    }
    return new (kAllocBucketDescription) CameraCreationDescription;
}

float QXBackdropCameraLoader::fitToScreen(float aspect) const
{
    // The screen setup is held by reference, so the size is the one in force at the call. Cameras
    // made earlier are not fitted again from here.
    return ZKRAspectRatio::adjust(static_cast<int>(mScreen.width), static_cast<int>(mScreen.height), aspect);
}

void QXBackdropCameraLoader::report(ZKString const& text) const
{
    mErrors.report(text.c_str());
}
