#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IQXAnimalInstanceGenerator;
class IQXFamilyDataSource;
class IZKInstanceDataManager;
class IZKSettingManager;
class IZKSoundManager;
class IZKUMessageHandler;
class QXGUI3DAnimalViewHandler;

// Makes the one animal the viewing pen shows ("UI_Animal_Viewing_Pen") and takes it away again,
// tells every animal view which animal that is, mutes or unmutes the animals' sounds, and points
// the pen at the family's own viewing setting. Holds at most one animal at a time.
class QXGUI3DAnimalViewUIPreparer
{
public:
    static constexpr eAllocBucket kAllocBucketSubscribers = static_cast<eAllocBucket>(64);

    QXGUI3DAnimalViewUIPreparer(IZKUMessageHandler& bus, IQXAnimalInstanceGenerator& generator,
                                IZKInstanceDataManager& instances, IZKSettingManager const& settings,
                                IZKSoundManager& sound, IQXFamilyDataSource const& families);
    QXGUI3DAnimalViewUIPreparer(QXGUI3DAnimalViewUIPreparer const&) = delete;
    QXGUI3DAnimalViewUIPreparer& operator=(QXGUI3DAnimalViewUIPreparer const&) = delete;

    void addAnimalViewSubscriber(QXGUI3DAnimalViewHandler* view) { mSubscribers.push_back(view); }
    // The screens name the family whose animal the pen is to show before they prepare it.
    void setCurrentFamily(ZKStringToken const& family) { mCurrentFamily = family; }
    ZKStringToken const& getCurrentFamily() const { return mCurrentFamily; }
    // Empty while no animal is prepared.
    ZKStringToken const& getInstanceName() const { return mInstanceName; }

    // A new animal of the current family in the pen, named "Editor", the family and a counter;
    // nothing while one is held.
    void prepareAnimalViewSetting();
    // The pen emptied, every view's references cleared, the spawned animal removed and the animals
    // made audible; nothing while none is held. Without the animal in the current setting there is
    // nothing spawned to remove.
    void unprepareAnimalViewSetting();
    void setAnimalAsAudible(bool audible);
    // The pen's setting instance loads the family's "EditorSetting".
    void setAnimalEditorSettingInInstanceData(ZKStringToken const& family);

private:
    IZKUMessageHandler& mBus;
    IZKSoundManager& mSound;
    IQXAnimalInstanceGenerator& mGenerator;
    IZKInstanceDataManager& mInstances;
    IZKSettingManager const& mSettings;
    IQXFamilyDataSource const& mFamilies;
    std::vector<QXGUI3DAnimalViewHandler*, ZKAllocator<QXGUI3DAnimalViewHandler*, kAllocBucketSubscribers>>
        mSubscribers;
    ZKStringToken mCurrentFamily;
    ZKStringToken mInstanceName;
    unsigned int mNameCounter = 1;
};
