/*
 * Builds the screen listeners in the order of a fixed list of step names, after the helpers they
 * share. Many services are optional pointers: a missing one leaves a helper or screen unbuilt, and
 * later stages test the helper instead of repeating its service checks. Each step that is built,
 * or found to be made elsewhere, has its name recorded, and describeWaiting reports the listed
 * names that were not recorded.
 */
#include "game/gui/screens/QXGUIListenerManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/photo/QXPhotoSystem.h"
#include "logic/tasks/ZKATaskSystem.h"

#include <algorithm>

// Step numbers count from one, so "VirtualKeyboardHandler" is step 18. A name passed to build or
// countMadeElsewhere has to match its entry here, or describeWaiting goes on listing that step as
// waiting.
std::vector<char const*> const& QXGUIListenerManager::getStepNames()
{
    static std::vector<char const*> const sSteps = {"QXGUIExhibitAnimalInfoListener",
                                                    "QXGUIToolWellListener",
                                                    "QXGUIMainMenuListener",
                                                    "QXGUIZooMapLaunchScreenListener",
                                                    "QXGUIAnimalEditorListener",
                                                    "QXGUILoadingScreenListener",
                                                    "QXGUILetterboxListener",
                                                    "QXGUIChallengeTitleUpdater",
                                                    "QXGUIChallengeOverlayListener",
                                                    "QXGUIChallengeBrowserListener",
                                                    "QXGUIChallengeResultsListener",
                                                    "QXGUIExhibitPauseMenuListener",
                                                    "QXGUIAchievementNotificationListener",
                                                    "QXGUIAchievementBrowserListener",
                                                    "QXGUIFernwoldCardsListener",
                                                    "QXGUIExhibitRankListener",
                                                    "QXGUITextPopUpListener",
                                                    "VirtualKeyboardHandler",
                                                    "QXGUIHintScreenListener",
                                                    "QXGUIPhotoBrowserListener",
                                                    "QXGUIPhotoOverlayListener",
                                                    "QXGUIStatScreenListener",
                                                    "QXGUIOpenLayoutListener",
                                                    "QXGUILanguageSelectionListener",
                                                    "QXGUIAnimalImportListener",
                                                    "QXGUIAnimalInfoScreenListener",
                                                    "QXGUIKeeperPromotionListener",
                                                    "QXGUIPhotoFreezeMode",
                                                    "QXGUIAutoTrackingListener",
                                                    "QXGUIZooHubListener",
                                                    "QXGUIFamilyHubListener",
                                                    "QXGUIExhibitHubListener",
                                                    "QXGUIAnimalGalleryListener",
                                                    "QXGUIMagicMomentsListener",
                                                    "QXGUITutorialHubListener",
                                                    "QXLostInputFocusHandler",
                                                    "QXErrorMessageManager"};
    return sSteps;
}

// The keyboard of step 18 and the photo freeze mode of step 28 are made by the service layer with
// the UI manager and the input root, which need them first.
QXGUIListenerManager::QXGUIListenerManager(Services const& services)
    : mRankUpdater(services.economy, services.families, services.currentFamily),
      mAnimalCap(services.bus, services.instances)
{
    // Much hangs on these three services. Without the unlock data the cards and the info screen
    // updater are not made, and with the latter go the import and info screens. Without the animal
    // slots there is no slot updater, so the exhibit hub and the gallery are left out as well.
    if (services.unlocks != nullptr && services.newItems != nullptr && services.tasks != nullptr)
    {
        mUnlockData.emplace(*services.unlocks, *services.newItems, *services.tasks);
        // Takes the unlock data by dereference, so it has to follow the line above.
        mAnimalSlots.emplace(services.resources, services.instances, *mUnlockData, *services.newItems,
                             services.errors);
    }
    if (services.unlocks != nullptr && services.locale != nullptr)
    {
        mGalleryFilters.emplace(*services.locale, *services.unlocks);
    }
    // Tests the animal slots and the gallery filters, so it must run after both blocks above;
    // called earlier, it would return without making anything.
    buildSlotHelpers(services);
    buildInfoScreenUpdater(services);
    // The visual modifier is the first thing makeViewingPen tests, so a missing graphics cache,
    // morph, view or device service also leaves the pen's parameters unset.
    if (services.graphicsCache != nullptr && services.morphs != nullptr && services.views != nullptr &&
        services.device != nullptr)
    {
        mVisualModifier.emplace(*services.graphicsCache, *services.morphs, *services.views,
                                services.resources, *services.device, services.errors);
    }
    // Has to come before the first screen that tests mViewParams, which is the cards screen below;
    // the import, info and exhibit hub screens test it later.
    makeViewingPen(services);
    build("QXGUIMainMenuListener", mMainMenu, services.bus,
          QXGUIMainMenuListener::Services{services.gui, services.index, services.slots, services.instances,
                                          services.flow, services.errors});
    // Only the animal data gates this screen. It is built even when makeViewingPen returned early
    // and left mViewPreparer empty.
    if (services.animalGameData != nullptr)
    {
        build("QXGUIZooMapLaunchScreenListener", mZooMapLaunch, services.bus, services.instances,
              services.resources, *services.animalGameData, getViewPreparer());
    }
    build("QXGUILoadingScreenListener", mLoadingScreen, services.bus, services.gui, services.resources,
          services.instances, services.random, mRankUpdater);
    build("QXGUILetterboxListener", mLetterbox, services.bus);
    buildAchievementScreens(services);
    // mViewParams being set stands for the whole group of services that makeViewingPen checks. The
    // unlock data and the token economy are not part of that group and are tested on their own.
    if (mViewParams && mUnlockData && services.tokenEconomy != nullptr && services.animalGameData != nullptr)
    {
        build("QXGUIFernwoldCardsListener", mCards, *mViewParams,
              QXGUIFernwoldCardsListener::Services{services.gui, *mUnlockData, *services.tokenEconomy,
                                                   *services.animalGameData, mRankUpdater, services.flow});
    }
    build("QXGUIExhibitRankListener", mExhibitRank, services.bus, services.gui, mRankUpdater);
    // The start-up configuration allows message boxes.
    build("QXGUITextPopUpListener", mTextPopUp, services.bus, services.gui, true);
    // Nothing is built here. The step counts as done if the service layer passed an object, and is
    // reported as waiting if the pointer is null.
    countMadeElsewhere("VirtualKeyboardHandler", services.virtualKeyboard);
    if (services.parameterizedLoader != nullptr && services.tutorialShown != nullptr)
    {
        build("QXGUIHintScreenListener", mHintScreen, services.bus, services.gui, *services.parameterizedLoader,
              *services.tutorialShown, services.errors);
    }
    // From here on the helper calls stand between the single builds so that the screens are still
    // made in step order: photos at 20 and 21, import and info at 25 and 26, the hubs and the
    // gallery at 30 to 33.
    buildPhotoScreens(services);
    build("QXGUIOpenLayoutListener", mOpenLayout, services.bus);
    buildAnimalScreens(services);
    countMadeElsewhere("QXGUIPhotoFreezeMode", services.photoFreeze);
    buildHubs(services);
    build("QXGUIMagicMomentsListener", mMagicMoments, services.bus, services.gui);
    if (services.tutorialShown != nullptr)
    {
        build("QXGUITutorialHubListener", mTutorialHub, services.bus, services.gui, services.flow, mViewingPen,
              *services.tutorialShown);
    }
    build("QXLostInputFocusHandler", mLostInputFocus, services.bus, services.gui);
    build("QXErrorMessageManager", mErrorMessages, services.bus, services.gui, services.errors);
}

// The gallery's data feeds the slot selection and the slot records; all three stand on the slots and
// the gallery filters.
void QXGUIListenerManager::buildSlotHelpers(Services const& services)
{
    // Animal slots exist only if the unlock, new item and task services were given, so the code
    // below can dereference the new items and the unlock data without testing them again.
    if (!mAnimalSlots || !mGalleryFilters)
    {
        return;
    }
    mGalleryData.emplace(services.instances, *mGalleryFilters, services.resources);
    mSlotSelection.emplace(*mAnimalSlots, *mGalleryData, services.instances, services.random);
    // Stopping here leaves the gallery data and the slot selection made but the slot updater
    // empty, and that alone keeps both the exhibit hub and the gallery from being built.
    if (services.animalGameData == nullptr || services.currentSetting == nullptr)
    {
        return;
    }
    mNewAnimals.emplace(*services.animalGameData);
    // Comes last because it takes the gallery data, the new animals and the slots made before it.
    mSlotUpdater.emplace(QXGUIAnimalExhibitSlotUpdater::Services{
        services.instances, *mGalleryData, *services.newItems, *mNewAnimals, *mUnlockData, *services.currentSetting,
        *mAnimalSlots, mAnimalCap});
}

void QXGUIListenerManager::buildPhotoScreens(Services const& services)
{
    if (services.photos == nullptr)
    {
        return;
    }
    QXPhotoSystem& photos = *services.photos;
    // The exporter is needed by the browser alone. With photos but no exporter, step 20 stays
    // waiting while the overlay of step 21 is still built.
    if (services.photoExporter != nullptr)
    {
        build("QXGUIPhotoBrowserListener", mPhotoBrowser, services.bus,
              QXGUIPhotoBrowserListener::Services{services.gui, photos.getPhotoCollection(), mRankUpdater,
                                                  services.flow, photos, photos.getPhotoRegistry(),
                                                  *services.photoExporter});
    }
    build("QXGUIPhotoOverlayListener", mPhotoOverlay, services.bus, services.gui, photos.getExhibitSlots());
}

void QXGUIListenerManager::makeViewingPen(Services const& services)
{
    // All or nothing: if one of these is missing, the preparer, the copier and the parameters all
    // stay empty. That lets other methods read a set mViewParams as proof that these services
    // exist.
    if (!mVisualModifier || services.animals == nullptr || services.settings == nullptr ||
        services.sound == nullptr || services.entityPreparer == nullptr || services.keyTypes == nullptr ||
        services.animalGameData == nullptr)
    {
        return;
    }
    mViewPreparer.emplace(services.bus, *services.animals, services.instances, *services.settings, *services.sound,
                          services.families);
    mInstanceDataCopier.emplace(services.resources, *services.keyTypes);
    // Built last, since it dereferences the preparer and the copier made just above.
    mViewParams.emplace(QXGUI3DAnimalViewHandlerParams{services.bus, services.resources, *services.settings,
                                                       services.instances, *mVisualModifier, *mViewPreparer,
                                                       *services.entityPreparer, *mInstanceDataCopier,
                                                       *services.animalGameData, services.errors});
}

void QXGUIListenerManager::buildAchievementScreens(Services const& services)
{
    // One check covers both screens, so they are built or left waiting together. The notifications
    // use neither the unlocks nor the animal data, yet wait for them along with the browser.
    if (services.taskSystem == nullptr || services.settings == nullptr || services.unlocks == nullptr ||
        services.animalGameData == nullptr)
    {
        return;
    }
    ZKATaskSystem& tasks = *services.taskSystem;
    build("QXGUIAchievementNotificationListener", mAchievementNotifications, services.bus, *services.settings, tasks,
          services.gui, services.flow, services.errors);
    build("QXGUIAchievementBrowserListener", mAchievementBrowser, services.bus,
          QXGUIAchievementBrowserListener::Services{services.gui, tasks, tasks.getRecentTasks(), tasks.getDataSources(),
                                                    *services.unlocks, services.resources, mRankUpdater,
                                                    services.flow, services.slots, *services.animalGameData});
}

// The zoo, family and exhibit hubs, at their steps in order.
void QXGUIListenerManager::buildHubs(Services const& services)
{
    // Needs nothing but the bus, so it is built before the check that can end this method.
    build("QXGUIZooHubListener", mZooHub, services.bus);
    QXAnimalGameData* const animals = services.animalGameData;
    // Without the animal data the family hub, the exhibit hub and the gallery are all skipped, the
    // gallery because it is built from the end of this method.
    if (animals == nullptr)
    {
        return;
    }
    build("QXGUIFamilyHubListener", mFamilyHub, services.bus,
          QXGUIFamilyHubListener::Services{services.gui, *animals, mRankUpdater, services.flow, mAnimalCap,
                                           services.instances, getViewPreparer()});
    // The slot updater and the slot selection are tested separately because buildSlotHelpers can
    // make the selection without the updater.
    if (mViewParams && mAnimalSlots && mSlotUpdater && mSlotSelection)
    {
        build("QXGUIExhibitHubListener", mExhibitHub, *mViewParams,
              QXGUIExhibitHubListener::Services{services.gui, *animals, mViewingPen, mRankUpdater, services.flow,
                                                *mAnimalSlots, *mSlotUpdater, *mSlotSelection});
    }
    buildGallery(services);
}

// The info screen's updater, shared by the info, import and editor screens, reads favourites
// through the economy data.
void QXGUIListenerManager::buildInfoScreenUpdater(Services const& services)
{
    // Returning here leaves mInfoScreenUpdater empty, which makes buildAnimalScreens skip both of
    // its screens.
    if (!mUnlockData || services.entityGroups == nullptr || services.animalGameData == nullptr)
    {
        return;
    }
    // Must precede the updater, which is given the parser by dereference.
    mEconomyParser.emplace(*services.entityGroups);
    mInfoScreenUpdater.emplace(services.bus, QXGUIAnimalInfoScreenUpdater::Services{
                                                 services.gui, *mEconomyParser, *services.animalGameData,
                                                 *mUnlockData, services.instances, mRankUpdater, mViewingPen});
}

// The import and info screens, at their steps in order; both show their animal in the pen.
void QXGUIListenerManager::buildAnimalScreens(Services const& services)
{
    // Both conditions imply that the animal data was given, so the import screen below
    // dereferences it without a test of its own.
    if (!mViewParams || !mInfoScreenUpdater)
    {
        return;
    }
    // Only the import screen needs the exporter; the info screen is built without it.
    if (services.animalExporter != nullptr)
    {
        build("QXGUIAnimalImportListener", mImport, *mViewParams,
              QXGUIAnimalImportListener::Services{services.gui, *mInfoScreenUpdater, *services.animalExporter,
                                                  mAnimalCap, mRankUpdater, *services.animalGameData});
    }
    build("QXGUIAnimalInfoScreenListener", mInfoScreen, *mViewParams, *mInfoScreenUpdater, services.flow);
}

void QXGUIListenerManager::buildGallery(Services const& services)
{
    // A set slot updater already implies the animal data, since buildSlotHelpers returns before
    // making the updater when that is null. The exporter and the token economy are checked nowhere
    // on that path, so they are tested here.
    if (!mSlotUpdater || services.animalExporter == nullptr || services.tokenEconomy == nullptr)
    {
        return;
    }
    build("QXGUIAnimalGalleryListener", mGallery, services.bus,
          QXGUIAnimalGalleryListener::Services{services.gui, services.instances, *services.animalExporter,
                                               mViewingPen, *mSlotUpdater, *services.animalGameData, mRankUpdater,
                                               services.flow, *services.tokenEconomy, services.errors});
}

template <class T, class... Arguments>
void QXGUIListenerManager::build(char const* step, std::optional<T>& member, Arguments&&... arguments)
{
    // The listener is constructed in place inside the optional. Constructors such as the hint
    // screen's give their own address to the bus, so building a temporary and moving it in would
    // leave the bus with the address of the temporary. The name is recorded afterwards, so a
    // constructor that throws does not count as built.
    member.emplace(std::forward<Arguments>(arguments)...);
    mBuilt.emplace_back(step);
}

// The object is only compared with null and is neither kept nor used, which is why an untyped
// pointer is enough.
void QXGUIListenerManager::countMadeElsewhere(char const* step, void const* object)
{
    if (object != nullptr)
    {
        mBuilt.emplace_back(step);
    }
}

// Goes through the step list, not the record, so the names come out in step order whatever order
// they were built in. With nothing waiting, the result is just the prefix "Screens waiting: ".
std::string QXGUIListenerManager::describeWaiting() const
{
    std::string line = "Screens waiting: ";
    bool first = true;
    for (char const* step : getStepNames())
    {
        if (std::ranges::find(mBuilt, step) == mBuilt.end())
        {
            // The separator goes before each name except the first. If only steps 20 and 33 wait,
            // the line ends in "QXGUIPhotoBrowserListener, QXGUIAnimalGalleryListener", with no
            // trailing comma.
            line += (first ? "" : ", ") + std::string(step);
            first = false;
        }
    }
    return line;
}
