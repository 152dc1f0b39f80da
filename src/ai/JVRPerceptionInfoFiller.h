#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/eZKDirection.h"

#include <vector>

class IZKBehavioralAttachmentManager;
class IZKEntity;
class IZKEntityMgr;
class IZKErrorHandler;
class IZKNavigationManager;
class IZKPropertyMap;
class JVRPerformancePointManager;
class ZKEntityHandle;
class ZKPerceptionInfo;
class ZKUTransform;

// Fills an animal's perception records: what the object's data declares when the record is made,
// its parent once the setting is active, its timers and raw speed every frame, and at each full
// refresh who holds it (when it can be held), its squared distances from the animal's body,
// reachability, facing and smoothed speed.
// Interest types outside 0-8 are reported and ignored.
class JVRPerceptionInfoFiller
{
public:
    static constexpr float kStillSpeed = 0.0055f;
    static constexpr float kNoPlayerDistanceSq = 999.9f;
    static constexpr float kReachabilityMoveSq = 0.5f;

    JVRPerceptionInfoFiller(IZKNavigationManager& navigation, IZKEntityMgr const& entities,
                            IZKErrorHandler& errors);
    virtual ~JVRPerceptionInfoFiller() = default;

    void initPerceptionInfo(ZKPerceptionInfo& record, ZKEntityHandle const& animal);
    void finalizePerceptionInfo(ZKPerceptionInfo& record, JVRPerformancePointManager& points) const;
    void fillPerceptionInfoEveryFrame(ZKPerceptionInfo& record, float dt) const;
    // The full refresh. base, head: the bones' world transforms; headModel: the head in model space;
    // attachments: who holds what, or null where no behaviour attachments stand (nothing is asked).
    void fillPerceptionInfo(ZKPerceptionInfo& record, ZKEntityHandle const& animal,
                            IZKEntity const* playerEntity, ZKUTransform const& base, ZKUTransform const& head,
                            ZKUTransform const& headModel, IZKBehavioralAttachmentManager const* attachments) const;
    // 1 + 0.1 for each key of the animal's last "PreferencesSetList" entry of the record's type
    // under which the object holds true; 1 without such an entry.
    static float calculatePreferenceScore(ZKPerceptionInfo const& record, ZKEntityHandle const& animal);
    static void calculateEntitySpeed(ZKPerceptionInfo& record, float dt);

private:
    using Directions = std::vector<eZKDirection, ZKAllocator<eZKDirection, kAllocBucketGeneral>>;

    static bool isLocation(int type) { return type >= 11 && type <= 24; }
    void readInterests(ZKPerceptionInfo& record, IZKEntity const& entity);
    // From the record's object parameters, when it has them.
    void readObjectParameters(ZKPerceptionInfo& record);
    void choosePeekDirection(ZKPerceptionInfo& record) const;
    bool checkReachability(ZKPerceptionInfo& record) const;
    static void checkAttachment(ZKPerceptionInfo& record, ZKEntityHandle const& animal,
                                IZKBehavioralAttachmentManager const& attachments);

    IZKNavigationManager& mNavigation;
    IZKEntityMgr const& mEntities;
    IZKErrorHandler& mErrors;
};
