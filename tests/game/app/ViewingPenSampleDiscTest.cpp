// The viewing pen on the program's own services over the baked sample disc: the preparer makes one
// animal of the family in the pen and names it, the views find or make its entity, keep its scale
// inside its age's range and tell the editor camera its size, and taking the animal away clears
// every view and makes the animals audible, whether or not its entity is in the current setting.
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKUnicodeString.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalInstanceGenerator.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/animal/QXAnimalVisualModifier.h"
#include "game/animal/QXEntityInstanceDataCopier.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalViewVocalPerformanceController.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXAnimalSlot.h"
#include "game/gui/screens/QXAnimalSlots.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIExhibitHubListener.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/setting/IQXSettingEntityPreparer.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/NullInstanceDataManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "sound/ZKSoundMgrNull.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Makes entities from their maps, as the setting's entity manager does.
class PenEntityMgr : public TestEntityMgr
{
public:
    using TestEntityMgr::TestEntityMgr;
    // Both the identifier and the unsigned argument are ignored, so the new entity's data comes
    // from the description map alone. The local counted reference ends with the call, so the
    // returned handle relies on what the manager kept in the two calls before it.
    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const&,
                                unsigned int const&) override
    {
        ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(description));
        adopt(entity);
        addEntityToWorld(*entity);
        ++created;
        return ZKEntityHandle(entity.get(), this);
    }
    // Tells making an entity from finding one: a view that finds the entity already there leaves
    // this count as it was.
    int created = 0;
};

// Plays the setting and its manager in one object, so that getSetting() can answer with itself. Of
// the setting's parts it offers the entity manager; the camera manager, ray cast and water are
// null, and the data and ID are empty.
class PenSetting : public IZKSetting, public IZKSettingManager
{
public:
    // Keeps a reference, not a copy, so the entity manager has to outlive this object; the fixture
    // declares it first for that.
    explicit PenSetting(IZKEntityMgr& entities) : mEntities(entities) {}
    IZKEntityMgr* getEntityManager() const override { return &mEntities; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return {}; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }
    // The interface asks for a mutable setting from a const method, hence the cast. The answer is
    // null exactly when hasSetting() is false, since both read the same flag.
    IZKSetting* getSetting() const override { return loaded ? const_cast<PenSetting*>(this) : nullptr; }
    bool hasSetting() const override { return loaded; }
    // Cleared by a test to act out that no setting is current, while the entities already made
    // stay in the manager.
    bool loaded = true;

private:
    IZKEntityMgr& mEntities;
};

// The pen's instances and its setting instance.
class PenInstances : public NullInstanceDataManager
{
public:
    // The pen's map exists from the start, so setSettingFile() can write to it without a null
    // check.
    PenInstances() : pen(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral)) {}
    // Any ID other than the viewing pen's gets null, so a caller that mixes up the settings finds
    // no data.
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const& id) const override
    {
        return id.getToken() == QXInstanceDataManager::getAnimalViewingPenInstanceID() ? pen : nullptr;
    }
    // For another ID the pen's map stays untouched and the answer is false. This is the one method
    // here that writes the setting's name into the map.
    bool setSettingFile(ZKStringToken const& id, ZKUnicodeStringToken const& setting) override
    {
        if (id != QXInstanceDataManager::getAnimalViewingPenInstanceID())
            return false;
        pen->setProperty(kSettingToken, setting, kAllocBucketGeneral);
        return true;
    }
    // The map is shared with the caller, not copied, so a GUID written here shows on the caller's
    // side too. A map meant for another setting also gets its GUID but is not kept.
    void addEntityInstance(ZKStringToken const& id, ZKURefCountedPtr<IZKPropertyMap> map) override
    {
        // As the game's instance data does, a new instance is given its GUID.
        if (map->getPropertyPointerConst<unsigned int>(kGUIDToken) == nullptr)
            map->setProperty(kGUIDToken, nextGUID++, kAllocBucketGeneral);
        if (id == QXInstanceDataManager::getAnimalViewingPenInstanceID())
            instances.push_back(map);
    }
    // A linear search is enough for a pen that holds one animal. Instances stored by
    // addEntityInstance() carry a GUID, so the fallback of 0 does not hide a missing key there. A
    // different setting ID ends in null even when the GUID matches.
    ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(ZKStringToken const& id, unsigned int guid) const override
    {
        for (auto const& instance : instances)
            if (id == QXInstanceDataManager::getAnimalViewingPenInstanceID() &&
                instance->getUnsignedInt(kGUIDToken, 0u) == guid)
                return instance;
        return nullptr;
    }
    // Drops the list's references but leaves nextGUID running, so an animal prepared later is not
    // given the GUID of one taken away.
    void deleteAllEntityInstancesInSetting(ZKStringToken const& id) override
    {
        if (id == QXInstanceDataManager::getAnimalViewingPenInstanceID())
            instances.clear();
    }
    ZKURefCountedPtr<IZKPropertyMap> pen;
    std::vector<ZKURefCountedPtr<IZKPropertyMap>> instances;
    // The first map without a GUID gets 900, the next 901.
    unsigned int nextGUID = 900;
};

// Records global sound events by name, in the order they are triggered, so a test can compare the
// whole sequence.
class GlobalSoundLog : public ZKSoundMgrNull
{
public:
    using ZKSoundMgrNull::ZKSoundMgrNull;
    void triggerGlobalSoundEvent(ZKStringToken const& token) override { events.emplace_back(token.getStr().c_str()); }
    std::vector<std::string> events;
};

// A view that ignores the messages sent to it, so the tests drive it by direct calls and through
// the preparer it shares with the other views.
class PenView : public QXGUI3DAnimalViewHandler
{
public:
    using QXGUI3DAnimalViewHandler::QXGUI3DAnimalViewHandler;
    void processMessage(ZKUMessage const&) override {}
};

// The order of the members matters: each is built from those above it, and they are destroyed in
// reverse, so the preparer goes before the sound log, instances and setting it was given, and the
// services go after everything that uses their message handler.
class ViewingPenSampleDiscTest : public ::testing::Test
{
protected:
    // The family has to be known before the first preparation, because the animal's instance name
    // is built from it, as in "EditorStrongHoofed1".
    ViewingPenSampleDiscTest() { preparer.setCurrentFamily(ZKStringToken("StrongHoofed")); }

    // Mixes the test's own setting, instances, preparer, copier and error log with the services'
    // real parts. Views built from separate calls still share all of these, which is what lets one
    // preparation reach two views. The visual modifier is dereferenced, so it must exist before
    // this is called.
    QXGUI3DAnimalViewHandlerParams params()
    {
        return {services.getMessageHandler(), services.getResourceSystem().getResourceManager(), setting,
                instances, *services.getListenerManager()->getVisualModifier(), preparer,
                services.getEntityPreparer(), copier, services.getAnimalGameData(), errors};
    }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    PenEntityMgr entities{services.getMessageHandler()};
    PenSetting setting{entities};
    PenInstances instances;
    GlobalSoundLog sound{services.getGUIDGeneratorB()};
    // Collects reports instead of stopping at them; the test of the whole look expects none at its
    // end.
    RecordingErrorHandler errors;
    QXEntityInstanceDataCopier copier{services.getResourceSystem().getResourceManager(),
                                      services.getPropertyKeyToTypeMap()};
    // Works on the test's instances, setting and sound log, not on those of the services, so what
    // it adds, removes or triggers can be read from the members above.
    QXGUI3DAnimalViewUIPreparer preparer{services.getMessageHandler(), services.getAnimalInstanceGenerator(),
                                         instances, setting, sound, services.getAnimalGameData()};
};
} // namespace

// Two views share one preparer to show that preparing, finding the entity and taking it away act
// on both, though the calls are made on the preparer or on one view at a time.
TEST_F(ViewingPenSampleDiscTest, OneAnimalAtATimeIsNamedMadeOnceAndTakenAwayFromEveryView)
{
    // Stops the test here if the modifier is missing, because params() dereferences it just below.
    ASSERT_NE(services.getListenerManager()->getVisualModifier(), nullptr);
    // The game's own pen and voice performances stand among the screens' helpers.
    EXPECT_NE(services.getListenerManager()->getViewPreparer(), nullptr);
    EXPECT_NE(services.getListenerManager()->getViewHandlerParams(), nullptr);
    EXPECT_NE(services.getVocalPerformances(), nullptr);
    PenView editor(params());
    PenView hub(params());
    preparer.prepareAnimalViewSetting();
    // The repeated call must neither add an instance nor use up a number, which the name ending in
    // 1 and the later one ending in 2 confirm.
    preparer.prepareAnimalViewSetting();
    ASSERT_EQ(instances.instances.size(), 1u) << "a second preparation keeps the first animal";
    EXPECT_EQ(preparer.getInstanceName(), ZKStringToken("EditorStrongHoofed1"));
    // The view has not been asked for an entity yet: name, family and GUID reach it from the
    // preparation alone.
    EXPECT_EQ(hub.getInstanceName(), ZKStringToken("EditorStrongHoofed1"));
    EXPECT_EQ(hub.getFamily(), ZKStringToken("StrongHoofed"));
    EXPECT_NE(hub.getGUID(), 0u);
    // Checks for a missing key, not an empty list: the generated animal starts without any
    // attachment description.
    EXPECT_EQ(instances.instances[0]->getPropertyPointerConst<ZKPropertyVector>(kMeshInstanceAttachmentsDescToken),
              nullptr);
    // The pen loads the family's own viewing setting.
    auto const* const named = instances.pen->getPropertyPointerConst<ZKUnicodeStringToken>(kSettingToken);
    // The pen's map began empty and is written by setSettingFile(), so a value here shows that the
    // preparer named a setting under the pen's ID. Which setting it named is not compared.
    ASSERT_NE(named, nullptr);

    // The first view makes the entity from the pen's data; the second finds it.
    editor.setEntityUsingInstanceName();
    hub.setEntityUsingInstanceName();
    // Two calls, one entity: the count goes from 0 to 1 at the editor's call and must stay there
    // at the hub's.
    EXPECT_EQ(entities.created, 1);
    ASSERT_NE(editor.getEntityInSetting(), nullptr);
    EXPECT_EQ(editor.getEntityInSetting(), hub.getEntityInSetting());
    // The modifier is shared by both views and changes whichever animal is its target, so that
    // target has to be the entity the views show.
    EXPECT_EQ(services.getListenerManager()->getVisualModifier()->getTargetAnimal(), hub.getEntityInSetting());

    // Has to be listening before the animal is taken away, or the removal message would be missed.
    HeardMessages removed(services.getMessageHandler(), {ZKAMsg::RemoveSpawnedEntity});
    preparer.unprepareAnimalViewSetting();
    EXPECT_TRUE(instances.instances.empty());
    EXPECT_EQ(removed.types.size(), 1u);
    for (PenView const* view : {&editor, &hub})
    {
        EXPECT_EQ(view->getEntityInSetting(), nullptr);
        EXPECT_TRUE(view->getInstanceName().empty());
        EXPECT_TRUE(view->getFamily().empty());
    }
    // The modifier lives on in the services after the animal is gone, so a target left set would
    // point at a removed entity.
    EXPECT_EQ(services.getListenerManager()->getVisualModifier()->getTargetAnimal(), nullptr);
    // The log runs from the start of the test, so a single entry also shows that the two
    // preparations triggered no global sound.
    EXPECT_EQ(sound.events, std::vector<std::string>{"UnmuteAnimalSounds"});

    // The counter runs on for every family.
    preparer.prepareAnimalViewSetting();
    // Three preparations have been asked for but two animals made, so the number is 2: the
    // repeated call used none, and emptying the pen did not set the counter back.
    EXPECT_EQ(preparer.getInstanceName(), ZKStringToken("EditorStrongHoofed2"));
    preparer.unprepareAnimalViewSetting();
}

// The pen's animal may be gone from the current setting (another setting is loaded): the pen is
// still emptied, the views cleared and the animals made audible, and nothing spawned is removed.
TEST_F(ViewingPenSampleDiscTest, TakingAwayAnAnimalNotInTheSettingStillEmptiesThePen)
{
    PenView view(params());
    preparer.prepareAnimalViewSetting();
    view.setEntityUsingInstanceName();
    ASSERT_NE(view.getEntityInSetting(), nullptr);
    // Done after the entity was made, so the entity still exists but can no longer be reached
    // through the setting manager.
    setting.loaded = false;
    HeardMessages removed(services.getMessageHandler(), {ZKAMsg::RemoveSpawnedEntity});
    preparer.unprepareAnimalViewSetting();
    EXPECT_TRUE(instances.instances.empty());
    // Without a current setting there is nowhere to look the entity up, so no removal may be
    // announced, although the pen's instance is deleted all the same.
    EXPECT_TRUE(removed.types.empty());
    EXPECT_EQ(view.getEntityInSetting(), nullptr);
    EXPECT_TRUE(preparer.getInstanceName().empty());
    EXPECT_EQ(sound.events, std::vector<std::string>{"UnmuteAnimalSounds"});

    // A pen instance no longer there leaves no viewed animal, and the appearance calls do nothing.
    setting.loaded = true;
    // The setting is back, so the null entity below must come from the missing instance: the pen
    // was emptied and holds nothing named "Gone".
    view.setViewedAnimal(ZKStringToken("StrongHoofed"), ZKStringToken("Gone"));
    view.setEntityUsingInstanceName();
    EXPECT_EQ(view.getEntityInSetting(), nullptr);
    // Has to put up with having no entity, and so do the two calls below, which answer with false
    // and with a neutral scale of 1.
    view.correctScaleForAge();
    EXPECT_FALSE(view.applyMorphChangeByOption(ZKStringToken("Head"), ZKStringToken("A"), ZKStringToken("B")));
    EXPECT_FLOAT_EQ(view.getCurrentEntityScale(), 1.0f);
}

// Adult 1.0..1.5, baby 0.4..0.6.
TEST_F(ViewingPenSampleDiscTest, TheScaleIsCarriedIntoTheRangeOfTheAnimalsAgeAndTheCameraIsTold)
{
    // One age and starting scale, the scale expected after the correction, and whether the camera
    // must hear of it. The name is shown with any failure.
    struct Case
    {
        char const* name;
        bool baby;
        float scale;
        float corrected;
        bool cameraTold;
    };
    // A scale keeps its relative place when the age changes. 1.25 lies halfway in 1.0..1.5, and
    // halfway in 0.4..0.6 is 0.5; 0.6 is the top of the baby range and becomes the adult top, 1.5.
    // 0.45 already fits a baby, so nothing changes and the camera hears nothing.
    Case const cases[] = {
        {"became a baby at the adult range's middle", true, 1.25f, 0.5f, true},
        {"became an adult at the baby range's top", false, 0.6f, 1.5f, true},
        {"a baby inside its range", true, 0.45f, 0.45f, false},
    };
    PenView view(params());
    preparer.prepareAnimalViewSetting();
    view.setEntityUsingInstanceName();
    IZKEntity* const animal = view.getEntityInSetting();
    ASSERT_NE(animal, nullptr);
    // The limits are written on the entity itself, so the cases do not depend on the family's
    // data. The two ranges do not overlap, so a scale from one is out of place in the other.
    animal->setProperty(kAdultAnimalMinScaleToken, 1.0f, kAllocBucketGeneral);
    animal->setProperty(kAdultAnimalMaxScaleToken, 1.5f, kAllocBucketGeneral);
    animal->setProperty(kBabyAnimalMinScaleToken, 0.4f, kAllocBucketGeneral);
    animal->setProperty(kBabyAnimalMaxScaleToken, 0.6f, kAllocBucketGeneral);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Age and scale are both set afresh in each case, so no case depends on the result of the
        // one before. Setting the age alone leaves the scale as it is; the mismatch waits for
        // correctScaleForAge().
        animal->setProperty(kIsBabyAnimalToken, c.baby, kAllocBucketGeneral);
        animal->setProperty(kEntityScaleToken, c.scale, kAllocBucketGeneral);
        // Built inside the loop, so it counts the messages of this case and no other.
        HeardMessages camera(services.getMessageHandler(), {ZKAMsg::AdjustCameraScaleFactor});
        view.correctScaleForAge();
        EXPECT_NEAR(view.getCurrentEntityScale(), c.corrected, 1.0e-5f);
        EXPECT_EQ(camera.types.size(), c.cameraTold ? 1u : 0u);
    }
    preparer.unprepareAnimalViewSetting();
}

namespace
{
// Records the package it changes to, as the animal editor's view does, and logs each change.
class RecordingPenView : public PenView
{
public:
    using PenView::PenView;
    // The log entry and the record are made before the base class tries the change, so they stand
    // even when it answers false. The answer passed on is the base class's own.
    bool applyMorphChangeByOption(ZKStringToken const& part, ZKStringToken const& oldOption,
                                  ZKStringToken const& newOption) override
    {
        // An empty old option leaves nothing before the ">", so a first choice for the head reads
        // "morph Head >StrawHat".
        log.push_back(std::string("morph ") + part.getStr().c_str() + " " + oldOption.getStr().c_str() + ">" +
                      newOption.getStr().c_str());
        recordActiveMorphPackageName(part, newOption, 1.0f);
        return PenView::applyMorphChangeByOption(part, oldOption, newOption);
    }
    // Follows the same order as the morph change: log, record, then the base class's attempt and
    // its answer.
    bool applyTextureChangeByOption(ZKStringToken const& part, ZKStringToken const& oldTexture,
                                    ZKStringToken const& newTexture) override
    {
        log.push_back(std::string("texture ") + part.getStr().c_str() + " " + oldTexture.getStr().c_str() + ">" +
                      newTexture.getStr().c_str());
        recordActiveTexturePackageName(part, newTexture);
        return PenView::applyTextureChangeByOption(part, oldTexture, newTexture);
    }
    std::vector<std::string> log;
};
} // namespace

// The generated tapir has chosen the narrow body, which it may have, and no head part: the head
// takes the first it may have, the body stays.
TEST_F(ViewingPenSampleDiscTest, ACategoryWithoutAnAllowedChoiceSwitchesToTheFirstAllowed)
{
    RecordingPenView view(params());
    preparer.prepareAnimalViewSetting();
    view.setEntityUsingInstanceName();
    ASSERT_NE(view.getEntityInSetting(), nullptr);
    ASSERT_NE(view.getAnimalEditorData(), nullptr);
    ZKStringToken const body("Body");
    // Old and new option are the same, so the change itself is refused; the call is made for its
    // side effect, which records BodyNarrow as the body's active package.
    EXPECT_FALSE(view.applyMorphChangeByOption(body, ZKStringToken("BodyNarrow"), ZKStringToken("BodyNarrow")));
    // Drops the entry of the call above, which begins with "morph Body" and would fail the check
    // that the body is left alone.
    view.log.clear();

    view.correctPartsAndTexturesForAge();
    // The empty old option shows that the head had no choice before, so this is a first choice and
    // not a replacement.
    EXPECT_NE(std::find(view.log.begin(), view.log.end(), "morph Head >StrawHat"), view.log.end());
    EXPECT_TRUE(std::none_of(view.log.begin(), view.log.end(),
                             [](std::string const& entry) { return entry.starts_with("morph Body"); }));
    ZKURefCountedPtr<IZKPropertyMap> const category = view.getAnimalEditorData()->getCategoryDataForAnimalFamily(body);
    ASSERT_TRUE(category);
    // Positions count from 0, so 1 is the second entry: had the correction put the body back to
    // the start of the list, this would be 0.
    EXPECT_EQ(QXAnimalEditorData::findActivePartIndex(*view.getEntityInSetting(), *category, body), 1);
    preparer.unprepareAnimalViewSetting();
}

// The pen's tapir takes the crowned star's whole look: its identity starts afresh, it keeps only what
// the source lists to copy, and its attachments, part choices and colours follow the star's.
TEST_F(ViewingPenSampleDiscTest, TheViewedAnimalTakesAnotherAnimalsWholeLook)
{
    PenView view(params());
    preparer.prepareAnimalViewSetting();
    view.setEntityUsingInstanceName();
    IZKEntity* const animal = view.getEntityInSetting();
    ASSERT_NE(animal, nullptr);
    QXAnimalVisualModifier& modifier = *services.getListenerManager()->getVisualModifier();
    // The modifier's target is the view's animal since setEntityUsingInstanceName(). The hat is
    // put on so that the conversion has an attachment to take off.
    modifier.setAttachmentState(ZKStringToken("TapirStrawHat"), true);
    // These three values differ from a fresh animal's, so the checks after the conversion can tell
    // that the identity was really reset.
    animal->setProperty(kHeartsTotalToken, 7u, kAllocBucketGeneral);
    animal->setProperty(kIsStarAnimalToken, true, kAllocBucketGeneral);
    animal->setProperty(kAnimalDisplayBackstoryToken, ZKUnicodeString(u"Old story"), kAllocBucketGeneral);

    ZKURefCountedConstPtr<IZKPropertyMap> const star =
        services.getResourceSystem().getResourceManager().loadTypedConst<IZKPropertyMap>(
            ZKUResourceName(u"Animals/StrongHoofed/StrongHoofedStar.pmp"), true,
            IZKPropertyMap::getStaticResourceType());
    ASSERT_TRUE(star);
    // Built by hand from two of the star's lists, so the test decides which other properties the
    // source has and which of them it lists to be copied.
    ZKURefCountedPtr<IZKPropertyMap> const source(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    source->setProperty(kAnimalPartSelectionListToken, star->getPropertyVector(kAnimalPartSelectionListToken, nullptr),
                        kAllocBucketGeneral);
    source->setProperty(kTextureColorIDListToken, star->getPropertyVector(kTextureColorIDListToken, nullptr),
                        kAllocBucketGeneral);
    source->setProperty(kAnimalDisplayNameToken, ZKUnicodeString(u"Crowned"), kAllocBucketGeneral);
    // Present in the source but left out of the copy list, so neither this text nor the animal's
    // old story may remain afterwards.
    source->setProperty(kAnimalDisplayBackstoryToken, ZKUnicodeString(u"Not copied"), kAllocBucketGeneral);
    // The copy list holds property names as string tokens. One name is listed, so the display name
    // is the one text that should come across.
    ZKURefCountedPtr<IZKPropertyVector> const copied(new ZKPropertyVector);
    copied->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                       kAllocBucketGeneral, ZKStringToken("AnimalDisplayName")));
    source->setProperty(kCopyFromTemplateDataToken, copied, kAllocBucketGeneral);

    view.convertAnimalToMatchAllData(*source, true);
    EXPECT_EQ(animal->getUnicodeString(kAnimalDisplayNameToken, ZKUnicodeString()), ZKUnicodeString(u"Crowned"));
    // The fallbacks passed here and in the next two checks differ from the expected values, so a
    // property that is missing, rather than reset, fails the test as well.
    EXPECT_TRUE(animal->getUnicodeString(kAnimalDisplayBackstoryToken, ZKUnicodeString(u"?")).empty());
    EXPECT_EQ(animal->getUnsignedInt(kHeartsTotalToken, 9u), 0u);
    EXPECT_FALSE(animal->getBool(kIsStarAnimalToken, true));

    std::vector<std::string> attachments;
    ZKURefCountedPtr<IZKPropertyVector> const shown = QXAnimalVisualDataParser::getAttachmentData(*animal);
    // The first condition guards against a null list, so an animal without attachments fails the
    // comparison below instead of crashing the loop.
    for (unsigned long i = 0; shown && i < shown->size(); ++i)
        attachments.emplace_back((*shown)[i]->get<ZKStringToken>().getStr().c_str());
    // The order in which attachments are listed is not part of what is tested, so both sides are
    // compared in alphabetical order.
    std::sort(attachments.begin(), attachments.end());
    EXPECT_EQ(attachments, (std::vector<std::string>{"TapirCollar", "TapirFlowerCrown"}))
        << "the family's collar and the star's crown; the straw hat is taken off";
    // The generated tapir chose the narrow body and no head part: it gains the star's body, no part.
    EXPECT_EQ(QXAnimalEditorData::getActiveMorphPackageName(*animal, ZKStringToken("Body")),
              ZKStringToken("BodyWide"));
    // The source's choices replace the animal's, and the star has none for the head, so the head
    // stays without a package instead of taking a first allowed one.
    EXPECT_TRUE(QXAnimalEditorData::getActiveMorphPackageName(*animal, ZKStringToken("Head")).empty());
    ZKURefCountedPtr<IZKPropertyVector> const colors = QXAnimalVisualDataParser::getTextureColorIDColors(*animal);
    ASSERT_TRUE(colors);
    EXPECT_NEAR((*colors)[0]->get<ZKUVector3>().x, 0.55f, 1.0e-5f);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.reports.empty()) << errors.reports.front();
    preparer.unprepareAnimalViewSetting();
}

// The exhibit hub's pen animal takes on the selected slot's animal as the hub opens and as another
// slot is selected; an emptied slot leaves it.
TEST_F(ViewingPenSampleDiscTest, TheExhibitHubsPenAnimalFollowsTheSelectedSlotsAnimal)
{
    // Two sets of instances are in play: the slots' animals come from the services' instance data,
    // while the pen's animal lives in the test's own PenInstances, which params() hands to the
    // hub.
    QXGUIListenerManager& screens = *services.getListenerManager();
    QXInstanceDataManager& game = services.getInstanceData();
    // The starting instances must be loaded first, or the two GUID lists below would have no
    // animals to take from.
    ASSERT_TRUE(game.loadGameStartingInstancesConfig());
    std::vector<unsigned int> exhibit;
    std::vector<unsigned int> gallery;
    game.getEntityGUIDListForSetting(ZKStringToken("SampleExhibit"), exhibit);
    game.getEntityGUIDListForSetting(QXInstanceDataManager::getGalleryRepositoryInstanceID(), gallery);
    ASSERT_EQ(exhibit.size(), 3u);
    ASSERT_EQ(gallery.size(), 1u);
    // Marks an animal with a display name and lists that name for copying. The conversion carries
    // over what is listed, so the name read from the pen's animal tells whose look it took on.
    auto const name = [&game](unsigned int guid, char16_t const* text)
    {
        ZKURefCountedPtr<IZKPropertyMap> const data = game.getEntityInstanceByGUID(guid);
        ASSERT_TRUE(data);
        data->setProperty(kAnimalDisplayNameToken, ZKUnicodeString(text), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const copied(new ZKPropertyVector);
        copied->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                           kAllocBucketGeneral, ZKStringToken("AnimalDisplayName")));
        data->setProperty(kCopyFromTemplateDataToken, copied, kAllocBucketGeneral);
    };
    name(exhibit[0], u"Resident");
    name(gallery[0], u"Newcomer");

    // Set on the game's data, before the rank updater reads the current family from it; the
    // fixture's constructor set the preparer's.
    services.getAnimalGameData().setCurrentFamily(ZKStringToken("StrongHoofed"));
    ScreenTestGUIManager gui;
    ScreenTestLayout layout;
    // The GUI manager keeps a pointer to the layout, which therefore has to be registered before
    // the hub opens and to stay alive while the hub is used.
    gui.layouts["ExhibitHub"] = &layout;
    ScreenTestEconomy economy;
    QXGUIRankUpdater ranks{economy, services.getAnimalGameData(), services.getAnimalGameData().getCurrentFamily()};
    QXViewingPenData pen;
    // A raw pointer from the factory, which must be given back to it. The hub holds a reference to
    // the machine, so the inner block ends the hub before the machine is destroyed.
    QXGUIStateMachine* const flow = QXGUIStateMachineFactory::createGUIStateMachine(services.getMessageHandler());
    flow->setCurrentState(QXGUIStateIDs::kExhibitHubAdult);
    {
        QXGUIExhibitHubListener hub(params(), {gui, services.getAnimalGameData(), pen, ranks, *flow,
                                               *screens.getAnimalSlots(), *screens.getSlotUpdater(),
                                               *screens.getSlotSelection()});
        // Sends a screen action over the bus as a property map. The slot is 0 unless given, which
        // the removal below relies on.
        auto const click = [this](char const* action, unsigned int slot = 0)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
            map->setProperty(kUIActionToken, ZKStringToken(action), kAllocBucketGeneral);
            map->setProperty(kGUISlotIDToken, slot, kAllocBucketGeneral);
            services.getMessageHandler().dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ExhibitHubGUIAction, map));
        };
        // Gives the pen animal's display name, or "(none)" when there is no entity, so a missing
        // animal shows up as a readable mismatch.
        auto const viewed = [&hub]
        {
            IZKEntity const* const animal = hub.getEntityInSetting();
            std::u16string text = u"(none)";
            if (animal != nullptr)
                text = animal->getUnicodeString(kAnimalDisplayNameToken, ZKUnicodeString()).c_str();
            return text;
        };
        // Opening alone must fill the pen: no slot has been clicked yet, and the first exhibit
        // animal's name is expected.
        hub.handleActivate();
        EXPECT_EQ(viewed(), u"Resident") << "opening";
        // Puts the gallery's animal straight into the second slot of the slots the hub shares. The
        // pen's animal is expected to change with the selection that follows.
        screens.getAnimalSlots()->getSlotAt(1).set(gallery[0]);
        click("SlotSelected", 1u);
        EXPECT_EQ(viewed(), u"Newcomer") << "another slot selected";
        click("SlotSelected", 0u);
        EXPECT_EQ(viewed(), u"Resident") << "back to the first";
        // Acts on slot 0, the one just selected again. The slot is emptied, but the pen's animal
        // keeps the last look it took.
        click("removeClicked");
        EXPECT_TRUE(screens.getAnimalSlots()->getSlotAt(0).isEmpty());
        EXPECT_EQ(viewed(), u"Resident") << "an emptied slot leaves the animal";
        // The pen is emptied while the hub is still active, so the hub lets go of its animal
        // before it is closed.
        preparer.unprepareAnimalViewSetting();
        hub.handleDeactivate();
    }
    // Comes after the block so that the hub, which refers to the machine, is already gone.
    QXGUIStateMachineFactory::destroyGUIStateMachine(flow);
}
