#pragma once
#include "game/animal/QXAnimalGalleryFilterFactory.h"
#include "game/animal/QXAnimalVisualModifier.h"
#include "game/animal/QXEntityInstanceDataCopier.h"
#include "game/animal/QXNewAnimals.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXAnimalSlotSelection.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXErrorMessageManager.h"
#include "game/gui/screens/QXGUIAchievementBrowserListener.h"
#include "game/gui/screens/QXGUIAchievementNotificationListener.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandlerParams.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalExhibitSlotUpdater.h"
#include "game/gui/screens/QXGUIAnimalGalleryDataFetcher.h"
#include "game/gui/screens/QXGUIAnimalGalleryListener.h"
#include "game/gui/screens/QXGUIAnimalImportListener.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenListener.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenUpdater.h"
#include "game/gui/screens/QXGUIExhibitHubListener.h"
#include "game/gui/screens/QXGUIExhibitRankListener.h"
#include "game/gui/screens/QXGUIFamilyHubListener.h"
#include "game/gui/screens/QXGUIFernwoldCardsListener.h"
#include "game/gui/screens/QXGUIHintScreenListener.h"
#include "game/gui/screens/QXGUILetterboxListener.h"
#include "game/gui/screens/QXGUILoadingScreenListener.h"
#include "game/gui/screens/QXGUIMagicMomentsListener.h"
#include "game/gui/screens/QXGUIMainMenuListener.h"
#include "game/gui/screens/QXGUIOpenLayoutListener.h"
#include "game/gui/screens/QXGUIPhotoBrowserListener.h"
#include "game/gui/screens/QXGUIPhotoOverlayListener.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUITextPopUpListener.h"
#include "game/gui/screens/QXGUITutorialHubListener.h"
#include "game/gui/screens/QXGUIZooMapLaunchScreenListener.h"
#include "game/gui/screens/QXInterimZooHubListener.h"
#include "game/gui/screens/QXLostInputFocusHandler.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/economy/QXEconomyDataParser.h"
#include "game/setting/economy/QXUnlockDataHelper.h"

#include <optional>
#include <string>
#include <vector>

class IQXAnimalExporter;
class IZKNewManager;
class IZKTaskSource;
class IZKVirtualKeyboardHandler;
class ZKATaskSystem;
class ZKAUnlockManager;
class ZKULocale;
class QXAnimalGameData;
class QXEconomyManager;
class ZKAEntityGroupIDMapper;
class QXCurrentSettingData;
class QXGUIPhotoFreezeMode;
class QXPhotoSystem;
class IZKPhotoExporter;
class QXTutorialShown;
class QXZooData;
class IQXSaveGameManager;
class ZKSettingParameterizedLoader;

// Builds, wires and owns every screen listener, once, in the fixed order of its construction steps
// (which is also the order they join the bus), and takes them down in reverse. Steps whose screen
// is not built yet wait in the table: they are skipped and named by describeWaiting(). Everything
// is held in place, so no listener is ever handed a missing object.
class QXGUIListenerManager
{
public:
    struct Services
    {
        IZKUMessageHandler& bus;
        IZKGUIManager& gui;
        IZKUResourceManager& resources;
        IZKInstanceDataManager& instances;
        IQXSaveGameIndex& index;
        IQXSaveGameSlots& slots;
        QXGUIStateMachine& flow;
        IZKURandom const& random;
        IZKErrorHandler& errors;
        IQXEconomyManager& economy;
        IQXFamilyDataSource const& families;
        // The family the family screens show.
        ZKStringToken const& currentFamily;
        // The objects of two steps that the service layer makes earlier, because others need them
        // first: counted as built at their steps when present, and not owned here.
        IZKVirtualKeyboardHandler const* virtualKeyboard;
        QXGUIPhotoFreezeMode const* photoFreeze;
        // What the animal views change the viewed animal's look through; without any of them (no
        // renderer) there is no visual modifier.
        QXEntityInstanceGraphicsCache* graphicsCache = nullptr;
        IZKRMorphDescLoader const* morphs = nullptr;
        IZKViewRenderer* views = nullptr;
        IRALDevice* device = nullptr;
        // The economy's unlocks, new marks and tasks and the game's locale: the animal slots need
        // the first three, the gallery filters the unlocks and the locale; without them they are
        // not made.
        ZKAUnlockManager const* unlocks = nullptr;
        IZKNewManager* newItems = nullptr;
        IZKTaskSource const* tasks = nullptr;
        ZKULocale const* locale = nullptr;
        // The families the slot records mark new animals in and the family hub shows, and the current
        // exhibit the slot records read: without them (and without the slots and gallery filters)
        // there is no slot updater, and without the families no family hub and no zoo-map launch.
        QXAnimalGameData* animalGameData = nullptr;
        QXCurrentSettingData const* currentSetting = nullptr;
        // The hint screen's data loader and the saved tutorial flag: without them there is no hint
        // screen, and without the flag no tutorial hub.
        ZKSettingParameterizedLoader* parameterizedLoader = nullptr;
        QXTutorialShown* tutorialShown = nullptr;
        // The viewing pen's services: without any of them, or without the visual modifier, there
        // is no pen and the animal views get none.
        IQXAnimalInstanceGenerator* animals = nullptr;
        IZKSettingManager const* settings = nullptr;
        IZKSoundManager* sound = nullptr;
        IQXSettingEntityPreparer* entityPreparer = nullptr;
        // The key types the animal views' instance data copier copies with; without them, no pen.
        ZKPropertyKeyToTypeMap const* keyTypes = nullptr;
        // The zoo's name and the saves the zoo hub shows and writes: without them no zoo hub.
        QXZooData* zoo = nullptr;
        IQXSaveGameManager* saves = nullptr;
        // The photos and their exporter: without both there is no photo browser, and without the
        // photos no photo overlay.
        QXPhotoSystem* photos = nullptr;
        IZKPhotoExporter* photoExporter = nullptr;
        // What the animal screens read favourites with, offer imports through and spend tokens
        // with: without the first there is no info screen, without the others no gallery, import
        // or species cards.
        ZKAEntityGroupIDMapper const* entityGroups = nullptr;
        IQXAnimalExporter* animalExporter = nullptr;
        QXEconomyManager* tokenEconomy = nullptr;
        // The task layer the achievement screens read: without it, and without the setting manager,
        // the unlocks and the families, there are no achievement screens.
        ZKATaskSystem* taskSystem = nullptr;
    };

    // The 37 construction steps' objects, in order.
    static std::vector<char const*> const& getStepNames();

    explicit QXGUIListenerManager(Services const& services);

    // The names of the steps built, in the order they were built.
    std::vector<std::string> const& getBuiltSteps() const { return mBuilt; }
    // "Screens waiting: " and the steps not built yet.
    std::string describeWaiting() const;
    // The look changer the animal views share; null without a renderer.
    QXAnimalVisualModifier* getVisualModifier() { return mVisualModifier ? &*mVisualModifier : nullptr; }
    // The viewing pen, and what every 3-D animal view is built from; null without the pen.
    QXGUI3DAnimalViewUIPreparer* getViewPreparer() { return mViewPreparer ? &*mViewPreparer : nullptr; }
    QXGUI3DAnimalViewHandlerParams const* getViewHandlerParams() const
    {
        return mViewParams ? &*mViewParams : nullptr;
    }
    QXAnimalCap const& getAnimalCap() const { return mAnimalCap; }
    // Null without the economy's services.
    QXAnimalSlots* getAnimalSlots() { return mAnimalSlots ? &*mAnimalSlots : nullptr; }
    QXAnimalGalleryFilterFactory* getGalleryFilters()
    {
        return mGalleryFilters ? &*mGalleryFilters : nullptr;
    }
    // Each null without the slots and gallery filters (the updater also without its services).
    QXGUIAnimalGalleryDataFetcher* getGalleryData() { return mGalleryData ? &*mGalleryData : nullptr; }
    QXAnimalSlotSelection* getSlotSelection() { return mSlotSelection ? &*mSlotSelection : nullptr; }
    QXGUIAnimalExhibitSlotUpdater* getSlotUpdater() { return mSlotUpdater ? &*mSlotUpdater : nullptr; }
    // Null without the economy's services, the entity groups or the animal families.
    QXGUIAnimalInfoScreenUpdater* getInfoScreenUpdater()
    {
        return mInfoScreenUpdater ? &*mInfoScreenUpdater : nullptr;
    }

private:
    void buildSlotHelpers(Services const& services);
    void buildPhotoScreens(Services const& services);
    void makeViewingPen(Services const& services);
    void buildHubs(Services const& services);
    void buildInfoScreenUpdater(Services const& services);
    void buildAnimalScreens(Services const& services);
    void buildGallery(Services const& services);
    void buildAchievementScreens(Services const& services);
    template <class T, class... Arguments>
    void build(char const* step, std::optional<T>& member, Arguments&&... arguments);
    void countMadeElsewhere(char const* step, void const* object);

    std::vector<std::string> mBuilt;
    // The shared helpers, before every screen.
    QXGUIRankUpdater mRankUpdater;
    QXViewingPenData mViewingPen;
    std::optional<QXAnimalVisualModifier> mVisualModifier;
    std::optional<QXGUI3DAnimalViewUIPreparer> mViewPreparer;
    std::optional<QXEntityInstanceDataCopier> mInstanceDataCopier;
    std::optional<QXGUI3DAnimalViewHandlerParams> mViewParams;
    QXAnimalCap mAnimalCap;
    std::optional<QXUnlockDataHelper> mUnlockData;
    std::optional<QXEconomyDataParser> mEconomyParser;
    std::optional<QXGUIAnimalInfoScreenUpdater> mInfoScreenUpdater;
    std::optional<QXAnimalSlots> mAnimalSlots;
    std::optional<QXAnimalGalleryFilterFactory> mGalleryFilters;
    std::optional<QXGUIAnimalGalleryDataFetcher> mGalleryData;
    std::optional<QXAnimalSlotSelection> mSlotSelection;
    std::optional<QXNewAnimals> mNewAnimals;
    std::optional<QXGUIAnimalExhibitSlotUpdater> mSlotUpdater;
    std::optional<QXGUIMainMenuListener> mMainMenu;
    std::optional<QXGUIZooMapLaunchScreenListener> mZooMapLaunch;
    std::optional<QXGUILoadingScreenListener> mLoadingScreen;
    std::optional<QXGUILetterboxListener> mLetterbox;
    std::optional<QXGUIAchievementNotificationListener> mAchievementNotifications;
    std::optional<QXGUIAchievementBrowserListener> mAchievementBrowser;
    std::optional<QXGUIFernwoldCardsListener> mCards;
    std::optional<QXGUIExhibitRankListener> mExhibitRank;
    std::optional<QXGUITextPopUpListener> mTextPopUp;
    std::optional<QXGUIHintScreenListener> mHintScreen;
    std::optional<QXGUIPhotoBrowserListener> mPhotoBrowser;
    std::optional<QXGUIPhotoOverlayListener> mPhotoOverlay;
    std::optional<QXGUIOpenLayoutListener> mOpenLayout;
    std::optional<QXGUIAnimalImportListener> mImport;
    std::optional<QXGUIAnimalInfoScreenListener> mInfoScreen;
    // At the zoo hub's step.
    std::optional<QXInterimZooHubListener> mZooHub;
    std::optional<QXGUIFamilyHubListener> mFamilyHub;
    std::optional<QXGUIExhibitHubListener> mExhibitHub;
    std::optional<QXGUIAnimalGalleryListener> mGallery;
    std::optional<QXGUIMagicMomentsListener> mMagicMoments;
    std::optional<QXGUITutorialHubListener> mTutorialHub;
    std::optional<QXLostInputFocusHandler> mLostInputFocus;
    // The last built.
    std::optional<QXErrorMessageManager> mErrorMessages;
};
