#pragma once
#include "animation/ZKGSkeletonCreationUtil.h"
#include "core/file/ZKUResource.h"

class IZKUSynchronousFile;
class hkLoader;
struct hkRootLevelContainer;
struct hkaAnimationContainer;

// One loaded scene file (resource type 19), shared through the resource cache by every model and
// scene of its name. The kit loader owns everything read from the file; a static skeleton made for
// a scene without one belongs to the resource and is freed with it.
class ZKGHKXResource : public ZKUResource
{
public:
    // The kit memory of a loader and of the records a made skeleton consists of; whoever makes
    // the skeleton allocates with these, and deleteManuallyCreatedAnimData frees with them.
    static constexpr int kLoaderMemoryClass = 6;
    static constexpr int kContainerMemoryClass = ZKGSkeletonCreationUtil::kContainerMemoryClass;
    static constexpr int kSkeletonMemoryClass = ZKGSkeletonCreationUtil::kSkeletonMemoryClass;
    static constexpr int kReferencePoseMemoryClass = ZKGSkeletonCreationUtil::kReferencePoseMemoryClass;

    static ZKUResourceType getStaticResourceType() { return kResourceTypeHkxContainer; }

    explicit ZKGHKXResource(ZKUResourceName const& name);
    ~ZKGHKXResource() override;
    ZKGHKXResource(ZKGHKXResource const&) = delete;
    ZKGHKXResource& operator=(ZKGHKXResource const&) = delete;

    // Loads the file through the kit. False, keeping nothing of it, when the kit cannot read it;
    // a file without a scene loads with no animation container.
    bool loadFile(IZKUSynchronousFile& file);

    // The file's top-level objects; null until a load succeeded.
    hkRootLevelContainer* getRootContainer() const { return mpRootContainer; }
    // The file's animation container, or the one made for its scene; may be null.
    hkaAnimationContainer* getAnimContainer() const { return mpAnimContainer; }
    // Whether the container is the static skeleton made for a scene that had none.
    bool hasMadeSkeleton() const { return mMadeAnimData; }

    // Frees a container made by the skeleton creation utility: its skeletons with their bones and
    // reference poses, its bone attachments and the container itself.
    static void deleteManuallyCreatedAnimData(hkaAnimationContainer* container);

private:
    void deleteLoader();

    hkLoader* mpLoader = nullptr;
    hkRootLevelContainer* mpRootContainer = nullptr;
    hkaAnimationContainer* mpAnimContainer = nullptr;
    bool mMadeAnimData = false;
};
