#pragma once
#include "core/math/IZKCallback.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUpdateableComposite.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "game/setting/IQXEntityInstanceDataLoadCompleter.h"
#include "game/setting/IQXSaveGameManager.h"
#include "game/setting/IQXSettingManager.h"
#include "game/setting/QXSettingPackfiles.h"
#include "property/keys/ZKPropertyKey.h"

#include <memory>
#include <string>

class IQXAnimalInstanceGenerator;
class IQXFamilyDataSource;
class IQXSetting;
class IQXSettingEntityPreparer;
class IQXSettingFactory;
class ISALReportWriter;
class IZKAResourceSystem;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKSoundManager;
class IZKTimeProvider;
class IZKUResourceManager;
class QXInstanceDataManager;
class QXStarAnimalInstanceDataManager;
class ZKATaskSystem;
class ZKWaterMeshExtractor;
class ZKRLightRigFactory;

// Owns the current setting and replaces it through a staged change, at most one step a frame:
// the old place is taken apart and the game saved (steps 2-9, only on frames on which bundle
// loading is idle), the new place's packfiles and entities are prepared (11-14, driven by
// callbacks), and the new place is built, set up (its second phase once the sound manager has
// precached its banks) and given its entities one per frame (15-20).
// State 10 is never used; 0 means no change is under way, and the setting is then updated.
// Every completed change writes one information line.
class QXSettingManager : public IQXSettingManager,
                         public IZKUpdateable,
                         public ZKUListener,
                         public IZKCallback,
                         public IQXEntityInstanceDataLoadCompleter
{
public:
    // A change lasts longer than this from its request, except the first load.
    static constexpr unsigned int kMinimumChangeMilliseconds = 3000;
    // The place loaded when the player saves and quits: no backdrop, no entities.
    static constexpr char16_t kStartupSettingName[] = u"Environments/Pmr_VS/Data/VSStartupSetting.xml";
    static constexpr char16_t kCollisionLayersName[] = u"config/physics/collisionlayers.xml";

    struct Services
    {
        IZKUResourceManager& resources;
        IZKAResourceSystem& resourceSystem;
        QXInstanceDataManager& instances;
        IQXSettingFactory& factory;
        IQXSettingEntityPreparer& preparer;
        IZKTimeProvider const& clock;
        IZKErrorHandler& errors;
        ISALReportWriter& report;
        // Null without a renderer: there is then no default light rig.
        ZKRLightRigFactory const* lightRigs = nullptr;
        // Null until tasks are wired; setting tasks are then not switched.
        ZKATaskSystem* tasks = nullptr;
        // Null: star animals are neither stripped before a save nor restored after it.
        QXStarAnimalInstanceDataManager* starAnimals = nullptr;
        // Null: the setting's animals are created from their own instance data alone.
        IQXAnimalInstanceGenerator* animals = nullptr;
        // The water meshes collected for the setting being loaded; emptied when a load completes.
        ZKWaterMeshExtractor* waterMeshes = nullptr;
        // The families' data, whose packfile groups stand for those of animals that name none;
        // null: an animal's packfiles come from its instance data alone.
        IQXFamilyDataSource const* families = nullptr;
    };

    QXSettingManager(IZKUMessageHandler& bus, Services const& services);
    // A current setting is taken apart at once.
    ~QXSettingManager() override;
    QXSettingManager(QXSettingManager const&) = delete;
    QXSettingManager& operator=(QXSettingManager const&) = delete;

    IZKSetting* getSetting() const override;
    // False while the old place is taken apart (3, 4) and while the new one is built (15, 16).
    bool hasSetting() const override;
    ZKRLightRig* getLightRig() const override;
    ZKIdentifier getBackdropName() const override;
    int getSettingType() const override { return mSettingType; }
    void registerSaveGameSystem(IQXSaveGameManager* system) { mpSaveGameSystem = system; }
    // The new place's second set-up phase waits until the sound manager has precached its banks;
    // null: it waits for nothing.
    void setSoundManager(IZKSoundManager* sound) { mpSound = sound; }
    QXInstanceDataManager& getInstanceDataManager() const { return mInstances; }
    // The animals' symptom managers, one per animal, made by their touch reactions.
    ZKASymptomManagerMap& getSymptomManagerMap() { return mSymptomManagers; }
    // The round-robin scheduler and the like, updated by every setting.
    ZKUpdateableComposite& getUpdateables() { return mUpdateables; }
    ZKURefCountedPtr<IZKPropertyMap> const& getSharedSettingData() const { return mSharedSettingData; }

    void update() override;
    void processMessage(ZKUMessage const& message) override;
    void handleCallback() override;
    ZKURefCountedPtr<IZKPropertyVector> completeInstanceDataLoad() override;

    // Accepted in any state: a change under way starts over. A setting file that does not load
    // leaves everything as it was, with one report.
    void requestChangeSetting(ZKUnicodeStringToken const& settingName, ZKStringToken const& instanceName,
                              ZKStringToken const& storyID);
    // The HOME menu's save and quit: starts a change to the start-up setting, waits while the old
    // place is not yet saved, and reports the save done once it is.
    void unloadSettingAndSaveToExit();

    int getState() const { return mState; }
    // The states of the last completed change, in order, repeats folded.
    std::string const& getStatesStepped() const { return mStatesStepped; }

private:
    void setState(int state);
    void cleanUpPreviousSetting();
    void doneCleaningUpPreviousSetting();
    void handleEntityInstancesPrepared();
    void changeSetting();
    void createSetting();
    bool loadEntities();
    void placeBuildItems();
    void settingLoadCompleted();
    void reportHeapsAfterUnloading() const;
    ZKURefCountedPtr<IZKPropertyVector> getEntityInstances() const;
    // Each animal of the setting's instance (an entity instance with a family) is stored again as
    // the generator gives it back: over its family's instance and appearance data.
    void addAppearanceData();
    IQXSaveGameManager::eSaveType saveType() const;
    void report(std::string const& text) const;
    static std::string narrow(ZKUnicodeString const& text);

    IZKUResourceManager& mResources;
    IZKAResourceSystem& mResourceSystem;
    QXInstanceDataManager& mInstances;
    IQXSettingFactory& mFactory;
    IQXSettingEntityPreparer& mPreparer;
    IZKTimeProvider const& mClock;
    IZKErrorHandler& mErrors;
    ISALReportWriter& mReport;
    ZKRLightRigFactory const* mpLightRigs;
    ZKATaskSystem* mpTasks;
    QXStarAnimalInstanceDataManager* mpStarAnimals;
    IQXAnimalInstanceGenerator* mpAnimals;
    ZKWaterMeshExtractor* mpWaterMeshes;
    IQXSaveGameManager* mpSaveGameSystem = nullptr;
    IZKSoundManager* mpSound = nullptr;

    std::unique_ptr<IQXSetting> mSetting;
    // The requested setting's map while a change runs.
    ZKURefCountedPtr<IZKPropertyMap> mSettingMap;
    ZKUnicodeStringToken mSettingName;
    ZKStringToken mInstanceID;
    int mSettingType = 0;
    ZKStringToken mStoryID;
    int mState = 0;
    QXSettingPackfiles mPackfiles;
    ZKURefCountedPtr<IZKPropertyMap> mSharedSettingData;
    mutable ZKURefCountedPtr<ZKRLightRig> mDefaultLightRigClone;
    mutable bool mDefaultLightRigTried = false;
    unsigned int mNextEntityIndex = 0;
    unsigned int mEntitiesCreated = 0;
    unsigned int mRequestTime = 0;
    ZKPropertyKey mSettingBehaviorKey;
    bool mSaveOnExit = false;
    bool mFirstLoad = true;
    std::string mStatesStepped;
    ZKUpdateableComposite mUpdateables;
    ZKASymptomManagerMap mSymptomManagers;
};
