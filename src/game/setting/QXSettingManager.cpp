/*
 * Moves the game from one setting to the next as a numbered state machine, driven by messages,
 * update() and handleCallback(). A request loads the new setting's map and enters state 2;
 * update() then steps 2 to 9, which save and tear down the old setting, whenever the resource
 * system is idle. States 12 and 13 wait for a callback, and update() steps 15 to 20 to build the
 * new setting. State 0 means no change is under way. mSettingMap and mInstanceID describe the new
 * place from the request on, while mSetting stays the old one until state 4.
 */
#include "game/setting/QXSettingManager.h"

#include "entity/IZKEntityMgr.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKTimeProvider.h"
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/platform/ResetShutdownHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/app/registry/eSettingType.h"
#include "game/animal/IQXAnimalInstanceGenerator.h"
#include "game/setting/IQXSetting.h"
#include "game/setting/IQXSettingEntityPreparer.h"
#include "game/setting/IQXSettingFactory.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXStarAnimalInstanceDataManager.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "physics/havok/ZKWaterMeshExtractor.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "sound/IZKSoundManager.h"

#include <vector>

QXSettingManager::QXSettingManager(IZKUMessageHandler& bus, Services const& services)
    : ZKUListener(bus), mResources(services.resources), mResourceSystem(services.resourceSystem),
      mInstances(services.instances), mFactory(services.factory), mPreparer(services.preparer),
      mClock(services.clock), mErrors(services.errors), mReport(services.report), mpLightRigs(services.lightRigs),
      mpTasks(services.tasks), mpStarAnimals(services.starAnimals), mpAnimals(services.animals),
      mpWaterMeshes(services.waterMeshes), mPackfiles(bus, services.families, services.resources, *this),
      mSharedSettingData(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    bus.subscribeToMessage(QXMessageTypes::LoadSetting, this);
    bus.subscribeToMessage(QXMessageTypes::LoadSettingWithNoStory, this);
    bus.subscribeToMessage(QXMessageTypes::UnloadSettingAndSaveToExit, this);
}

QXSettingManager::~QXSettingManager()
{
    // The result of prepareForDelete is not waited for here, unlike in state 3, where false means
    // another try at a later update.
    if (mSetting)
    {
        mSetting->prepareForDelete(true);
        mSetting.reset();
    }
}

IZKSetting* QXSettingManager::getSetting() const
{
    return mSetting.get();
}

// The old setting still counts in state 2 but no longer in 3 and 4, where it is prepared for
// deletion and destroyed. The new one is made in state 15 but counts only from 17, once
// setupPhase1 has run.
bool QXSettingManager::hasSetting() const
{
    return mSetting && mState != 3 && mState != 4 && mState != 15 && mState != 16;
}

ZKRLightRig* QXSettingManager::getLightRig() const
{
    if (hasSetting())
    {
        return mSetting->getLightRig();
    }
    // The default rig is tried once. A failure is remembered too, so it is reported a single time
    // and later calls return null without loading again.
    if (!mDefaultLightRigTried && mpLightRigs != nullptr)
    {
        mDefaultLightRigTried = true;
        ZKURefCountedConstPtr<ZKRLightRig> const rig = mResources.loadTypedConst<ZKRLightRig>(
            ZKUResourceName(ZKRLightRig::kDefaultLightRigResourceName), true, ZKRLightRig::getStaticResourceType());
        if (rig)
        {
            mDefaultLightRigClone = mpLightRigs->clone(*rig);
        }
        else
        {
            report("Setting manager: the default light rig does not load; places without a setting are unlit.");
        }
    }
    return mDefaultLightRigClone.get();
}

ZKIdentifier QXSettingManager::getBackdropName() const
{
    static ZKIdentifier const sNoSettingName(ZKStringToken("None"));
    return hasSetting() ? mSetting->getBackdropName() : sNoSettingName;
}

void QXSettingManager::update()
{
    bool const idle = mResourceSystem.update();
    // While the resource system is busy in states 2 to 9 this falls through to hasSetting(), so in
    // state 2 the old setting goes on updating. In 15 to 20 the new setting is built but not
    // updated, and 11 to 14 are left to handleCallback().
    if (idle && mState >= 2 && mState <= 9)
    {
        cleanUpPreviousSetting();
    }
    else if (mState >= 15 && mState <= 20)
    {
        changeSetting();
    }
    else if (hasSetting())
    {
        mSetting->update();
    }
}

void QXSettingManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == QXMessageTypes::LoadSetting)
    {
        auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        // A message of another class, or one without a map, gives null and is ignored.
        ZKURefCountedPtr<IZKPropertyMap> const request = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
        if (request)
        {
            requestChangeSetting(request->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken()),
                                 request->getStringToken(kInstanceNameToken, ZKStringToken()),
                                 request->getStringToken(kStoryIDToken, ZKStringToken()));
        }
    }
    else if (type == QXMessageTypes::LoadSettingWithNoStory)
    {
        if (auto const* const named = dynamic_cast<ZKUnicodeStringTokenMessage const*>(&message))
        {
            requestChangeSetting(named->getValue(), ZKStringToken(), ZKStringToken());
        }
    }
    else if (type == QXMessageTypes::UnloadSettingAndSaveToExit)
    {
        unloadSettingAndSaveToExit();
    }
}

void QXSettingManager::requestChangeSetting(ZKUnicodeStringToken const& settingName, ZKStringToken const& instanceName,
                                            ZKStringToken const& storyID)
{
    // The instance's own data may name the place it stands in.
    ZKUnicodeStringToken name = settingName;
    ZKPropertyKey behaviorKey;
    if (ZKURefCountedConstPtr<IZKPropertyMap> const instance =
            mInstances.getSettingInstanceData(ZKIdentifier(instanceName)))
    {
        // Kept as a fallback: the setting file's own key, read further down, wins over this one.
        // With the name it is the other way round, and the instance's wins.
        behaviorKey = instance->getPropertyKey(kSettingBehaviorKeyToken, ZKPropertyKey());
        ZKUnicodeStringToken const named = instance->getUnicodeStringToken(kSettingToken, ZKUnicodeStringToken());
        if (!named.getStr().empty())
        {
            name = named;
        }
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const loaded =
        name.getStr().empty() ? nullptr
                              : mResources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(name.getStr()), true,
                                                                         IZKPropertyMap::getStaticResourceType());
    // Tested before any member changes, so a failed load leaves the current setting, and any
    // change under way, as they were. unloadSettingAndSaveToExit relies on mState staying put
    // here.
    if (!loaded)
    {
        report(std::string("Setting manager: the setting file \"") + narrow(name.getStr()) +
               "\" does not load; the change is not made.");
        return;
    }
    // The loaded map is const, so the instance name goes into a new map laid over it.
    auto* const archetyped = new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(name.getStr()));
    archetyped->addArchetype(loaded);
    archetyped->setProperty(kInstanceNameToken, instanceName, kAllocBucketGeneral);

    getMessageHandler().dispatchMessage(ZKUMessage(QXMessageTypes::SettingIsChanging));
    // Starts a new record for the final report line, and lets setState(1) through whatever mState
    // was, since setState skips a repeated state only when the record is not empty.
    mStatesStepped.clear();
    setState(1);
    mRequestTime = mClock.getCurrentTime();
    mSettingMap = archetyped;
    mSettingName = name;
    mInstanceID = instanceName;
    mStoryID = storyID;
    // A request can arrive while an earlier one is still loading entities, so the position and the
    // count start over.
    mNextEntityIndex = 0;
    mEntitiesCreated = 0;
    getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::StopGameSimulation));
    mSettingBehaviorKey = mSettingMap->getPropertyKey(kSettingBehaviorKeyToken, behaviorKey);
    setState(2);
}

// What happens depends on how far a change has come. In state 0 a change to the startup setting is
// requested, because the save is one of its steps. In states 1 to 6 nothing is done, as the
// running change still has its save in state 6 ahead. From 7 on that step has passed, so the wait
// is ended at once.
void QXSettingManager::unloadSettingAndSaveToExit()
{
    if (mState == 0)
    {
        requestChangeSetting(ZKUnicodeStringToken(kStartupSettingName), ZKStringToken(), ZKStringToken());
        // A successful request leaves mState at 2, so 0 here means that the startup setting did
        // not load.
        if (mState == 0)
        {
            // Nothing will save: the program must not wait for it.
            ResetShutdownHandler::saveDone();
        }
    }
    else if (mState >= 7)
    {
        ResetShutdownHandler::saveDone();
    }
}

// Each state entered is also appended to mStatesStepped, giving text such as "1 2 3 4". Setting
// the current state again adds nothing.
void QXSettingManager::setState(int state)
{
    if (state == mState && !mStatesStepped.empty())
    {
        return;
    }
    mState = state;
    mStatesStepped += (mStatesStepped.empty() ? "" : " ") + std::to_string(state);
}

// Runs one state per idle update, so that resource work started by one step can finish before the
// next. The order matters: the old setting is gone before the save, and the save is done before
// the tasks are deactivated and the property cache is cleared.
void QXSettingManager::cleanUpPreviousSetting()
{
    switch (mState)
    {
    case 2:
        mPackfiles.unloadPackfiles();
        setState(3);
        break;
    case 3:
        // Stays in state 3 until the setting agrees to go. There is none to ask on the first load,
        // or when a new request interrupts a change after state 4.
        if (!mSetting || mSetting->prepareForDelete(false))
        {
            setState(4);
        }
        break;
    case 4:
        mSetting.reset();
        // Asked two states ahead of the save, so that the message is out before state 6 does the
        // work. State 7 sends false whether or not it was shown.
        if (mpSaveGameSystem != nullptr && mpSaveGameSystem->wouldNextSaveBeOneMegabyte(saveType()))
        {
            getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, true));
        }
        setState(5);
        break;
    case 5:
        mPreparer.reset();
        if (mpStarAnimals != nullptr)
        {
            // Must come before state 6, which writes the save.
            mpStarAnimals->prepareStarAnimalsForSave(mInstances);
        }
        setState(6);
        break;
    case 6:
        if (mpSaveGameSystem != nullptr)
        {
            // mSettingMap is already the next setting's map here, while saveType() still follows
            // the old setting.
            mpSaveGameSystem->saveAndPrepareForNextSetting(saveType(), mSettingMap);
        }
        else
        {
            report("Setting manager: no save-game system is registered; the game is not saved.");
        }
        setState(7);
        break;
    case 7:
        getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::ShowSavingGameMessage, false));
        getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SettingDeactivated, nullptr));
        if (mpTasks != nullptr)
        {
            mpTasks->deactivateSettingTasks();
        }
        setState(8);
        break;
    case 8:
        mResources.clearPropertyCache();
        setState(9);
        break;
    case 9:
        // 11 lies outside both ranges that update() steps, so from here the change moves on only
        // through handleCallback().
        setState(11);
        doneCleaningUpPreviousSetting();
        break;
    default:
        break;
    }
}

// The packfiles of the setting and its entities are listed here, ahead of the precachePackfiles()
// call that follows once the entities are prepared. The entity list may be null.
void QXSettingManager::doneCleaningUpPreviousSetting()
{
    reportHeapsAfterUnloading();
    getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::SettingFullyUnloaded));
    ZKURefCountedPtr<IZKPropertyVector> const entities = getEntityInstances();
    mPackfiles.addSettingPackfilesToPrecacheList(*mSettingMap);
    mPackfiles.addEntityPackfilesToPrecacheList(*mSettingMap, entities.get());
    // Set before the call, so that a callback made from within prepareEntities already finds state
    // 12.
    setState(12);
    mPreparer.prepareEntities(*this, entities, *this);
}

// Serves both waits, with mState telling them apart: in 12 the entities are prepared, in 13 the
// packfiles are precached. In other states a callback is ignored.
void QXSettingManager::handleCallback()
{
    if (mState == 12)
    {
        handleEntityInstancesPrepared();
    }
    else if (mState == 13)
    {
        setState(14);
        changeSetting();
    }
}

void QXSettingManager::handleEntityInstancesPrepared()
{
    // True means there is something to wait for, and the next callback goes on from 13. Otherwise
    // 13 is skipped and the change continues at once.
    if (mPackfiles.precachePackfiles())
    {
        setState(13);
        return;
    }
    setState(14);
    changeSetting();
}

ZKURefCountedPtr<IZKPropertyVector> QXSettingManager::completeInstanceDataLoad()
{
    // Comes first, so that entities this adds to the instance's list are also seen by
    // addAppearanceData. The list is read again for the return value for the same reason.
    if (mpStarAnimals != nullptr && mSettingMap)
    {
        mpStarAnimals->addNonSavedInstancesData(*mSettingMap, mInstances);
    }
    addAppearanceData();
    return getEntityInstances();
}

// Entities without an animal family are left alone. For the others mpAnimals returns a map to
// store back in the instance data; null means that the family is absent, and the animal is taken
// out so that loadEntities does not create it.
void QXSettingManager::addAppearanceData()
{
    ZKURefCountedPtr<IZKPropertyVector> const entities = getEntityInstances();
    if (mpAnimals == nullptr || !entities)
    {
        return;
    }
    // Collected first: storing an animal again, or taking it out, changes the list being read.
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> animals;
    std::vector<unsigned int> unplaced;
    for (unsigned long index = 0; index < entities->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entity = ZKAPropertyMapList::elementMap(*entities->getTypeValuePair(index));
        ZKStringToken const* const family =
            entity ? entity->getPropertyPointerConst<ZKStringToken>(kAnimalFamilyToken) : nullptr;
        ZKURefCountedPtr<IZKPropertyMap> const animal =
            family != nullptr ? mpAnimals->addAppearanceData(*family, *entity) : nullptr;
        if (animal)
        {
            animals.push_back(animal);
        }
        else if (family != nullptr)
        {
            report(std::string("Setting manager: the animal \"") +
                   entity->getStringToken(kDescriptionToken).getStr().c_str() + "\" of the absent family \"" +
                   family->getStr().c_str() + "\" is not placed.");
            unplaced.push_back(entity->getUnsignedInt(kGUIDToken, 0u));
        }
    }
    for (ZKURefCountedPtr<IZKPropertyMap> const& animal : animals)
    {
        mInstances.addEntityInstance(mInstanceID, animal);
    }
    for (unsigned int const guid : unplaced)
    {
        mInstances.removeEntityInstanceByGUID(mInstanceID, guid);
    }
}

// Runs one state per call. handleCallback() makes the call for 14, and update() those for 15 to
// 20. Without a setting map there is nothing to build, and the machine returns to 0.
void QXSettingManager::changeSetting()
{
    if (!mSettingMap)
    {
        mSettingType = 0;
        setState(0);
        return;
    }
    switch (mState)
    {
    case 14:
        completeInstanceDataLoad();
        setState(15);
        break;
    case 15:
        createSetting();
        break;
    case 16:
        mSetting->setupPhase1(mSettingMap);
        setState(17);
        break;
    case 17:
        // Holds the change in 17 until the sounds are precached; without a sound manager there is
        // no wait.
        if (mpSound != nullptr && !mpSound->precachingDone())
        {
            break;
        }
        mSetting->setupPhase2();
        setState(18);
        break;
    case 18:
        // Stays in 18 for one update per list entry, plus one that finds the end.
        if (loadEntities())
        {
            setState(19);
        }
        break;
    case 19:
        placeBuildItems();
        setState(20);
        break;
    case 20:
        // Apart from the first load, a change is held here until more than
        // kMinimumChangeMilliseconds have passed since the request, however fast the loading was.
        if (!mFirstLoad && mClock.getCurrentTime() - mRequestTime <= kMinimumChangeMilliseconds)
        {
            break;
        }
        if (mpWaterMeshes != nullptr)
        {
            mpWaterMeshes->clear();
        }
        // Entered before the completion step, so that handlers of its messages see no change under
        // way and the reported states end in 0.
        setState(0);
        settingLoadCompleted();
        break;
    default:
        break;
    }
}

void QXSettingManager::createSetting()
{
    ZKURefCountedConstPtr<IZKPropertyMap> const layers = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(kCollisionLayersName), true, IZKPropertyMap::getStaticResourceType());
    // Not fatal: the factory is then given a null layers map.
    if (!layers)
    {
        report("Setting manager: \"config/physics/collisionlayers.xml\" does not load; the default collision "
               "layers are used.");
    }
    mInstances.setCurrentSetting(mInstanceID);
    mSetting = mFactory.createSetting(
        {*this, mInstances, mSharedSettingData, mInstanceID, mSettingBehaviorKey, layers, mUpdateables, &mSymptomManagers});
    // Dropping the map and returning to 0 ends the change here; the old setting was already
    // destroyed in state 4, so hasSetting() is false afterwards.
    if (!mSetting)
    {
        report("Setting manager: the setting could not be made; no setting is loaded.");
        mSettingMap = nullptr;
        setState(0);
        return;
    }
    setState(16);
}

// What the player built in this instance, and the defaults of its empty slots the first time.
void QXSettingManager::placeBuildItems()
{
    // A setting without an entity manager is skipped.
    if (IZKEntityMgr* const entities = mSetting->getEntityManager())
    {
        mInstances.placeBuildItems(mInstanceID, *entities);
    }
}

// Creates at most one list entry per call and returns true once the list is used up. With 3
// entries, three calls return false and move the index from 0 to 3; the fourth finds 3 >= 3,
// resets it and returns true. A missing or empty list returns true at once.
bool QXSettingManager::loadEntities()
{
    ZKURefCountedPtr<IZKPropertyVector> const entities = getEntityInstances();
    if (!entities || mNextEntityIndex >= entities->size())
    {
        mNextEntityIndex = 0;
        return true;
    }
    // createEntities takes a list, so the one map is wrapped in a vector of its own. An entry
    // without a map uses up its call and creates nothing.
    ZKPropertyVector single;
    ZKURefCountedPtr<IZKPropertyMap> const map =
        ZKAPropertyMapList::elementMap(*entities->getTypeValuePair(mNextEntityIndex));
    ++mNextEntityIndex;
    if (map)
    {
        single.addProperty(kPropertyType_propertymap,
                           ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        mEntitiesCreated += mSetting->createEntities(single);
    }
    return false;
}

// The order counts: everything read from mSettingMap comes before it is released, and the story
// starts before SettingFullyLoaded is sent.
void QXSettingManager::settingLoadCompleted()
{
    mSettingType = mSettingMap->getPropertyConst<eSettingType>(kSettingTypeToken, static_cast<eSettingType>(0));
    if (mSettingType == 1)
    {
        getMessageHandler().dispatchMessage(ZKUBoolMessage(QXMessageTypes::ExhibitPlayReset, true));
    }
    mSetting->completeSettingLoad(getMessageHandler());
    // Read only now, so that the next change, which saves on leaving this setting, finds this
    // setting's value.
    mSaveOnExit = mSettingMap->getBool(kSaveOnExitToken, false);
    if (mpTasks != nullptr)
    {
        mpTasks->activateSettingTasks(*mSettingMap);
    }
    if (!mStoryID.empty())
    {
        ZKURefCountedPtr<IZKPropertyMap> const story(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        if (story)
        {
            story->setProperty(kStoryIDToken, mStoryID, kAllocBucketConsoleArgs);
            getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartStory, story));
        }
    }
    // Cleared so that the story belongs to this load alone.
    mStoryID = ZKStringToken();
    mSettingMap = nullptr;
    getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::SettingFullyLoaded));
    if (IZKMemoryManager* const memory = IZKMemoryManager::getInstance())
    {
        memory->reportHeap(1);
        memory->resetHeap(1);
        // mFirstLoad is cleared just below, so the startup phase ends once, after the first
        // completed load.
        if (mFirstLoad)
        {
            memory->getMemoryAllocator()->endStartupPhase();
        }
    }
    mFirstLoad = false;
    std::string const line = std::string("Setting loaded: ") + narrow(mSettingName.getStr()) + ", instance \"" +
                             mInstanceID.getStr().c_str() + "\", states " + mStatesStepped + ", " +
                             std::to_string(mEntitiesCreated) + " entities, " +
                             std::to_string(mClock.getCurrentTime() - mRequestTime) + " ms";
    mReport.addReportLine(line.c_str());
}

void QXSettingManager::reportHeapsAfterUnloading() const
{
    IZKMemoryManager* const memory = IZKMemoryManager::getInstance();
    if (memory == nullptr)
    {
        return;
    }
    memory->resetPeakMemory();
    memory->reportHeap(2);
    memory->resetHeap(2);
    memory->reportHeap(4);
    memory->resetHeap(4);
}

// An empty list comes back as null, so callers need one test for both cases.
ZKURefCountedPtr<IZKPropertyVector> QXSettingManager::getEntityInstances() const
{
    ZKURefCountedPtr<IZKPropertyVector> const list = mInstances.getEntitiesForSettingInstance(mInstanceID);
    return list && list->size() > 0 ? list : nullptr;
}

// mSaveOnExit changes only when a load completes, so during states 2 to 9 it still describes the
// setting being left.
IQXSaveGameManager::eSaveType QXSettingManager::saveType() const
{
    return mSaveOnExit ? IQXSaveGameManager::kSaveAll : IQXSaveGameManager::kSaveChanged;
}

void QXSettingManager::report(std::string const& text) const
{
    mErrors.report(text.c_str());
}

// For report text only. Each UTF-16 unit from 0x80 up becomes one '?', so a character stored as a
// surrogate pair gives two.
std::string QXSettingManager::narrow(ZKUnicodeString const& text)
{
    std::string narrowed;
    for (char16_t const* unit = text.c_str(); *unit != 0; ++unit)
    {
        narrowed += static_cast<char>(*unit < 0x80 ? *unit : u'?');
    }
    return narrowed;
}
