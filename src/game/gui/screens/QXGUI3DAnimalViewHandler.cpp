/*
 * Holds a screen's link to one animal entity and turns option choices or another animal's data
 * into changes of its look. The preparer supplies family, instance name and GUID;
 * setEntityUsingInstanceName resolves them to the bare entity pointer that the other methods and
 * the visual modifier work on. Single option changes go through the cached editor data to the
 * modifier, while taking over a whole look updates the entity's own morph and texture
 * descriptions, after which forceAnimalToRefreshMorphAndTexture has the modifier rebuild. The
 * preparer has the pointer cleared before it asks for the spawned entity's removal.
 */
#include "game/gui/screens/QXGUI3DAnimalViewHandler.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/render/ZKEntityScaleFetcher.h"
#include "game/animal/QXActiveTextureLayerCollector.h"
#include "game/animal/QXActiveTextureLayerSet.h"
#include "game/animal/QXAnimalEditorData.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalPartSelections.h"
#include "game/animal/QXAnimalVisualDataParser.h"
#include "game/animal/QXAnimalVisualModifier.h"
#include "game/animal/QXAttachmentNameCollector.h"
#include "game/animal/QXColorIndex.h"
#include "game/animal/QXEntityInstanceDataCopier.h"
#include "game/animal/QXInstanceResourceName.h"
#include "game/animal/QXModelDataUpdater.h"
#include "game/animal/QXPropertyMapMorphDescUpdater.h"
#include "game/animal/QXTextureGenDescUpdater.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/setting/IQXSettingEntityPreparer.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/model/ZKRModelAttachmentsInfo.h"
#include "render/model/ZKRPropKeys.h"

namespace
{
constexpr eAllocBucket kQXGUI3DAnimalViewHandlerEditorData = static_cast<eAllocBucket>(64);

// The option's name under the key of the first map of the list; empty without one.
ZKStringToken firstOptionName(ZKURefCountedPtr<IZKPropertyVector> const& options, ZKPropertyKey const& key)
{
    // A missing or empty list, a null element and a value that is not a map all end in the empty
    // token, which correctPartsAndTexturesForAge takes as having nothing to switch to.
    ZKPropertyValue const* const first = options && options->size() != 0 ? (*options)[0] : nullptr;
    auto const* const map = first != nullptr ? first->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    return map != nullptr && *map ? (*map)->getStringToken(key, ZKStringToken::sEmptyString) : ZKStringToken();
}
} // namespace

// The preparer keeps the bare pointer and calls it on each successful prepare and on unprepare, so
// the view has to stay alive for as long as the preparer may do either. The camera map is made
// once here and refilled by updateCameraScale.
QXGUI3DAnimalViewHandler::QXGUI3DAnimalViewHandler(QXGUI3DAnimalViewHandlerParams const& params)
    : QXGUIListenerBase(params.bus), mParams(params),
      mCameraMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketValues))
{
    params.preparer.addAnimalViewSubscriber(this);
}

// Defined here because the header only forward-declares QXAnimalEditorData, and the unique_ptr
// needs the complete type to delete it.
QXGUI3DAnimalViewHandler::~QXGUI3DAnimalViewHandler() = default;

// Only stores the two names. The entity pointer and the modifier's target stay as they were until
// setEntityUsingInstanceName runs.
void QXGUI3DAnimalViewHandler::setViewedAnimal(ZKStringToken const& family, ZKStringToken const& instanceName)
{
    mFamily = family;
    mInstanceName = instanceName;
}

// Looks the animal up by name first and creates an entity only when that fails, so repeated calls
// reuse the one already in the setting. Creation depends on the pen holding an instance with
// mGUID, which the preparer hands over after setViewedAnimal. Editor data cached for an earlier
// animal is not dropped here; destroyAnimalEditorData does that.
void QXGUI3DAnimalViewHandler::setEntityUsingInstanceName()
{
    IZKSetting const* const setting = mParams.settings.getSetting();
    // Without a prepared animal there is nothing to look for.
    IZKEntityMgr* const entities =
        setting != nullptr && !mInstanceName.empty() ? setting->getEntityManager() : nullptr;
    ZKEntityHandle found = entities != nullptr ? entities->getEntity(mInstanceName) : ZKEntityHandle();
    if (!found.isValid() && entities != nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const instance =
            mParams.instances.getEntityInstanceByGUID(QXInstanceDataManager::getAnimalViewingPenInstanceID(), mGUID);
        if (instance)
        {
            mParams.entityPreparer.prepare(*instance);
            found = entities->createEntity(instance, ZKIdentifier(), 0);
        }
    }
    // The handle is reduced to a bare pointer, which does not notice the entity going away, so it
    // has to be cleared before the entity is removed. A failed search passes null on to the
    // modifier too, so that it does not keep the previous animal as its target.
    mpEntity = found.isValid() ? found.operator->() : nullptr;
    mParams.modifier.setTargetAnimal(mpEntity);
}

QXAnimalEditorData* QXGUI3DAnimalViewHandler::getAnimalEditorData()
{
    // The layout is read only when the cache is empty, so a later change of the animal's layout
    // property has no effect until destroyAnimalEditorData is called. An animal without the
    // property gets editor data built on an empty resource name.
    if (!mEditorData && mpEntity != nullptr)
    {
        auto const* const layout = mpEntity->getPropertyPointerConst<ZKUResourceName>(kEditorLayoutDataToken);
        mEditorData.reset(new (kQXGUI3DAnimalViewHandlerEditorData) QXAnimalEditorData(
            mParams.resources, layout != nullptr ? *layout : ZKUResourceName(), mParams.errors));
    }
    return mEditorData.get();
}

void QXGUI3DAnimalViewHandler::destroyAnimalEditorData()
{
    mEditorData.reset();
}

void QXGUI3DAnimalViewHandler::clearAllReferencesToEntityInSetting()
{
    destroyAnimalEditorData();
    mpEntity = nullptr;
    // The modifier has its own target, set by setEntityUsingInstanceName, so clearing mpEntity
    // alone would leave it pointing at the old animal.
    mParams.modifier.setTargetAnimal(nullptr);
    mFamily = ZKStringToken();
    mInstanceName = ZKStringToken();
}

void QXGUI3DAnimalViewHandler::forceAnimalToRefreshMorphAndTexture()
{
    if (mpEntity == nullptr)
    {
        return;
    }
    mParams.modifier.applyMorphChangesNow();
    mParams.modifier.generateTexture();
}

// Writes the choice into the animal's selection data for the part and does not touch the modifier,
// so the visible shape changes only through applyMorphChangeByOption or a conversion. A part
// without selection data is skipped.
void QXGUI3DAnimalViewHandler::recordActiveMorphPackageName(ZKStringToken const& part, ZKStringToken const& package,
                                                            float weight)
{
    ZKURefCountedPtr<IZKPropertyMap> const selection =
        mpEntity != nullptr ? QXAnimalVisualDataParser::getAnimalPartSelectionData(*mpEntity, part) : nullptr;
    if (selection)
    {
        selection->setProperty(kAnimalPartSelectionMorphPackageToken, package, kAllocBucketValues);
        selection->setProperty(kMorphWeightToken, weight, kAllocBucketValues);
    }
}

void QXGUI3DAnimalViewHandler::recordActiveTexturePackageName(ZKStringToken const& part,
                                                              ZKStringToken const& package)
{
    ZKURefCountedPtr<IZKPropertyMap> const selection =
        mpEntity != nullptr ? QXAnimalVisualDataParser::getAnimalPartSelectionData(*mpEntity, part) : nullptr;
    if (selection)
    {
        selection->setProperty(kAnimalPartSelectionTexturePackageToken, package, kAllocBucketValues);
    }
}

// The scale is passed on as given, without clamping to the range. The range goes only to the
// camera, and stays 1 to 1 if the fetcher writes nothing.
void QXGUI3DAnimalViewHandler::updateAnimalAndCameraFromScale(float scale)
{
    if (mpEntity == nullptr)
    {
        return;
    }
    float minimum = 1.0f;
    float maximum = 1.0f;
    ZKEntityScaleFetcher::getEntityMinMaxScale(*mpEntity, minimum, maximum);
    updateCameraScale(scale, minimum, maximum);
    mParams.modifier.setAnimalScale(scale);
}

float QXGUI3DAnimalViewHandler::getCurrentEntityScale() const
{
    return mpEntity != nullptr ? mpEntity->getFloat(kEntityScaleToken, 1.0f) : 1.0f;
}

// Reads the age from the entity, so the baby flag must already have its new value when this is
// called. The limits themselves count as inside the range. With an adult range of 0.8 to 1.2 and a
// baby range of 0.2 to 0.4, an animal at 1.1 that has just become a baby exceeds 0.4 and is
// mapped, while one at 0.3 is left alone.
void QXGUI3DAnimalViewHandler::correctScaleForAge()
{
    if (mpEntity == nullptr)
    {
        return;
    }
    float const scale = getCurrentEntityScale();
    float minimum = 1.0f;
    float maximum = 1.0f;
    if (QXAnimalVisualDataParser::isBabyAnimal(*mpEntity))
    {
        ZKEntityScaleFetcher::getMinMaxBabyScale(*mpEntity, minimum, maximum);
    }
    else
    {
        ZKEntityScaleFetcher::getMinMaxAdultScale(*mpEntity, minimum, maximum);
    }
    if (scale < minimum || scale > maximum)
    {
        updateAnimalAndCameraFromScale(ZKEntityScaleFetcher::mapScaleToOppositeAge(*mpEntity, scale));
    }
}

// Without editor data the category list stays null and the loop does not run. Parts and textures
// are checked independently, so a category may have one switched and the other kept.
void QXGUI3DAnimalViewHandler::correctPartsAndTexturesForAge()
{
    QXAnimalEditorData* const editor = getAnimalEditorData();
    ZKURefCountedPtr<IZKPropertyVector> const categories =
        editor != nullptr ? editor->getAllCategoriesForAnimalFamily() : nullptr;
    for (unsigned long i = 0; categories && i < categories->size(); ++i)
    {
        ZKPropertyValue const* const element = (*categories)[i];
        auto const* const found = element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (found == nullptr || !*found)
        {
            continue;
        }
        IZKPropertyMap const& category = **found;
        // Copied: the changes below write the animal's selections the active names live in.
        ZKStringToken const name = category.getStringToken(kEditorCategoryNameToken, ZKStringToken::sEmptyString);
        // The list holds only what this animal may wear now, and a negative index means the active
        // part is not in it. With A and B allowed, an active C gives a negative index and switches
        // to A, while an active B is kept even though A comes first. An empty list changes
        // nothing.
        ZKStringToken const part =
            firstOptionName(QXAnimalEditorData::getMorphPartsForCategoryFiltered(category, *mpEntity),
                            kEditorPartNameToken);
        if (!part.empty() && QXAnimalEditorData::findActivePartIndex(*mpEntity, category, name) < 0)
        {
            // This call is virtual, as is the texture one below, so a derived screen's override
            // also runs for these automatic corrections and not just for the player's choices.
            applyMorphChangeByOption(name, ZKStringToken(QXAnimalEditorData::getActiveMorphPackageName(*mpEntity, name)),
                                     part);
        }
        ZKStringToken const texture =
            firstOptionName(QXAnimalEditorData::getTexturesForCategoryFiltered(category, *mpEntity),
                            kEditorTextureNameToken);
        if (!texture.empty() && QXAnimalEditorData::findActiveTextureIndex(*mpEntity, category, name) < 0)
        {
            applyTextureChangeByOption(
                name, ZKStringToken(QXAnimalEditorData::getActiveTexturePackageName(*mpEntity, name)), texture);
        }
    }
}

// Changes colours only; parts, attachments and scale stay. The colours have to be on the animal
// before the update and the texture generation that follow, or the new texture would be made from
// the old ones.
void QXGUI3DAnimalViewHandler::matchAllColorIDsFromData(IZKPropertyMap const& source)
{
    if (mpEntity == nullptr)
    {
        return;
    }
    QXAnimalVisualDataParser::matchAllColorIDColors(source, *mpEntity);
    QXAnimalVisualDataParser::updateAfterColorIDColorChange(*mpEntity);
    mParams.modifier.generateTexture();
}

// The reset comes before the copy, so properties the source does not list end at their defaults
// instead of keeping the previous animal's values. The other way round, the reset would wipe what
// was just copied.
void QXGUI3DAnimalViewHandler::convertAnimalToMatchAllData(IZKPropertyMap const& source, bool applyNow)
{
    if (mpEntity == nullptr)
    {
        return;
    }
    resetAnimalToDefault();
    mParams.copier.copyFromTemplate(source, *mpEntity);
    convertAnimalToMatchVisualData(source, applyNow);
}

// With applyNow false the morph and texture rebuild is left to the caller, who has to call
// forceAnimalToRefreshMorphAndTexture later; this lets several changes share one rebuild.
void QXGUI3DAnimalViewHandler::convertAnimalToMatchVisualData(IZKPropertyMap const& source, bool applyNow)
{
    if (mpEntity == nullptr)
    {
        return;
    }
    mParams.modifier.matchAnimalScale(source);
    QXAnimalVisualDataParser::matchAllColorIDColors(source, *mpEntity);
    // Runs after the colour matching because it builds its colour index from the animal. It takes
    // the part selections from the source, so it does not depend on matchSelectionData having run
    // yet.
    updateVisualState(source);
    QXAnimalVisualDataParser::matchSelectionData(source, *mpEntity);
    if (applyNow)
    {
        forceAnimalToRefreshMorphAndTexture();
    }
}

// Expects a viewed animal; convertAnimalToMatchAllData checks that before calling. Name token,
// GUID, scale and appearance data are not touched.
void QXGUI3DAnimalViewHandler::resetAnimalToDefault()
{
    mpEntity->setProperty(kAnimalDisplayBackstoryToken, ZKUnicodeString(), kAllocBucketValues);
    mpEntity->setProperty(kAnimalDisplayNameToken, ZKUnicodeString(), kAllocBucketValues);
    mpEntity->setProperty(kHeartsTotalToken, 0u, kAllocBucketValues);
    mpEntity->setProperty(kIsBabyAnimalToken, false, kAllocBucketValues);
    mpEntity->setProperty(kIsFemaleAnimalToken, false, kAllocBucketValues);
    mpEntity->setProperty(kIsStarAnimalToken, false, kAllocBucketValues);
    mpEntity->setProperty(kPctDirtyToken, 0.0f, kAllocBucketValues);
    mpEntity->setProperty(kUnlockableIDToken, ZKIdentifier(), kAllocBucketValues);
    mpEntity->setProperty(kSlotIndexToken, 0u, kAllocBucketValues);
}

// Hides every attachment first and then shows the collected ones, so nothing from the previous
// look stays visible. The morph and texture descriptions are changed in place on the animal, and
// an animal lacking either list just skips that step. No rebuild is started here.
void QXGUI3DAnimalViewHandler::updateVisualState(IZKPropertyMap const& source)
{
    hideAllAttachments();
    ZKURefCountedConstPtr<IZKPropertyMap> const appearance = mParams.families.getAppearanceDataByFamilyName(mFamily);
    for (ZKStringToken const& attachment :
         QXAttachmentNameCollector(mParams.resources, mParams.errors).collect(appearance.get(), *mpEntity, source))
    {
        showAttachment(attachment, true);
    }
    ZKUResourceName layout;
    readInstanceResourceName(*mpEntity, kEditorLayoutDataToken, layout);
    // A local copy is built from the animal's current layout instead of using the cached one, so
    // the result does not depend on when getAnimalEditorData was first called.
    QXAnimalEditorData const editorData(mParams.resources, layout, mParams.errors);
    QXAnimalPartSelections const selections(source);
    if (ZKURefCountedPtr<IZKPropertyVector> const morphs = QXAnimalVisualDataParser::getMorphData(*mpEntity))
    {
        QXPropertyMapMorphDescUpdater updater(morphs);
        QXModelDataUpdater(editorData, selections).update(updater);
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const textures = QXAnimalVisualDataParser::getTextureGenDescs(*mpEntity))
    {
        QXActiveTextureLayerSet layers;
        // All active layers are collected before any description is touched, because the updater
        // needs the full set to work from.
        QXActiveTextureLayerCollector(editorData, selections).collect(layers);
        QXTextureGenDescUpdater(layers, QXColorIndex(*mpEntity)).update(*textures);
    }
}

// The names come from the model's attachment information and not from the current selections, so
// attachments that no selection mentions are hidden as well. Without that information nothing is
// hidden.
void QXGUI3DAnimalViewHandler::hideAllAttachments()
{
    std::unique_ptr<ZKRModelAttachmentsInfo> const info(
        ZKRModelAttachmentsInfo::loadForEntity(*mpEntity, mParams.resources, mParams.errors));
    if (!info)
    {
        return;
    }
    ZKRModelAttachmentGroup::Names names;
    // Room for 16 names only spares reallocations; it is not a limit.
    names.reserve(16);
    info->getAllAttachments(names);
    for (ZKStringToken const& attachment : names)
    {
        showAttachment(attachment, false);
    }
}

// Visibility and recorded state are two separate calls on the modifier. Going through this method
// keeps them in step.
void QXGUI3DAnimalViewHandler::showAttachment(ZKStringToken const& attachment, bool shown)
{
    mParams.modifier.updateAttachmentVisibility(attachment, shown);
    mParams.modifier.setAttachmentState(attachment, shown);
}

// Sends the size together with its limits, so the listener can judge it relative to the animal's
// range. All three values are written before the dispatch, since the same map is used for each
// message.
void QXGUI3DAnimalViewHandler::updateCameraScale(float current, float minimum, float maximum)
{
    if (!mCameraMap)
    {
        return;
    }
    mCameraMap->setProperty(kCurrentSizeToken, current, kAllocBucketValues);
    mCameraMap->setProperty(kMinimumSizeToken, minimum, kAllocBucketValues);
    mCameraMap->setProperty(kMaximumSizeToken, maximum, kAllocBucketValues);
    mParams.bus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AdjustCameraScaleFactor, mCameraMap));
}

// Returns false when nothing was done, because the options are equal or there is no editor data.
// True means the switch was carried out, even if neither option has a morph or an attachment. The
// choice is not recorded here; recordActiveMorphPackageName does that.
bool QXGUI3DAnimalViewHandler::applyMorphChangeByOption(ZKStringToken const& part, ZKStringToken const& oldOption,
                                                        ZKStringToken const& newOption)
{
    QXAnimalEditorData* const editor = getAnimalEditorData();
    if (oldOption == newOption || editor == nullptr)
    {
        return false;
    }
    // The old morph is set to 0 before the new one gets its level, since both options may drive
    // the same morph. If both use one morph and the new level is 0.8, it goes to 0 and then 0.8;
    // in reverse order it would end at 0.
    if (!oldOption.empty())
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const morph = editor->getMorphForEditorOption(part, oldOption))
        {
            mParams.modifier.updateAnimalMorphData(morph->getStringToken(kEditorMorphNameToken, ZKStringToken::sEmptyString),
                                                   0.0f);
        }
    }
    // Hidden first and shown second for the same reason: an attachment shared by both options has
    // to end up visible.
    applyOptionAttachment(part, oldOption, false);
    applyOptionAttachment(part, newOption, true);
    if (ZKURefCountedPtr<IZKPropertyMap> const morph = editor->getMorphForEditorOption(part, newOption))
    {
        mParams.modifier.updateAnimalMorphData(morph->getStringToken(kEditorMorphNameToken, ZKStringToken::sEmptyString),
                                               morph->getFloat(kEditorMorphEffectLevelToken, 0.0f));
    }
    return true;
}

// Relies on the caller having made sure that editor data exists. An empty option or one without an
// attachment is normal and does nothing.
void QXGUI3DAnimalViewHandler::applyOptionAttachment(ZKStringToken const& part, ZKStringToken const& option,
                                                     bool shown)
{
    if (option.empty())
    {
        return;
    }
    ZKStringToken const& attachment = getAnimalEditorData()->getNameForAttachmentByMorphPart(part, option);
    if (attachment.empty())
    {
        return;
    }
    showAttachment(attachment, shown);
}

bool QXGUI3DAnimalViewHandler::applyTextureChangeByOption(ZKStringToken const& part, ZKStringToken const& oldTexture,
                                                          ZKStringToken const& newTexture)
{
    if (oldTexture == newTexture || getAnimalEditorData() == nullptr)
    {
        return false;
    }
    // The old package is switched off first, so a description and mask that both packages list end
    // up active with the new weight.
    applyTexturePackage(part, oldTexture, false);
    applyTexturePackage(part, newTexture, true);
    return true;
}

// A package is a list of pairs that are switched together: each gets the package's one weight when
// activated and 0 when deactivated. Like applyOptionAttachment, it relies on the caller's check
// for editor data.
void QXGUI3DAnimalViewHandler::applyTexturePackage(ZKStringToken const& part, ZKStringToken const& texture,
                                                   bool active)
{
    ZKURefCountedPtr<IZKPropertyMap> const package = getAnimalEditorData()->getDataForTextureName(part, texture);
    ZKURefCountedPtr<IZKPropertyVector> const list =
        package ? package->getPropertyVector(kEditorTextureListToken, nullptr) : nullptr;
    float const weight = active ? package->getFloat(kEditorTextureAlphaCutoffToken, 0.0f) : 0.0f;
    for (unsigned long i = 0; list && i < list->size(); ++i)
    {
        ZKPropertyValue const* const element = (*list)[i];
        auto const* const pair = element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyPair>>() : nullptr;
        if (pair == nullptr || !*pair)
        {
            continue;
        }
        // The pair stores the mask first and the description second, while the modifier takes the
        // description first. A pair with a half missing or of another type is skipped, and the
        // rest of the list still applies.
        auto const* const mask = (*pair)->first() != nullptr ? (*pair)->first()->tryGet<ZKStringToken>() : nullptr;
        auto const* const description =
            (*pair)->second() != nullptr ? (*pair)->second()->tryGet<ZKStringToken>() : nullptr;
        if (mask != nullptr && description != nullptr)
        {
            mParams.modifier.updateAnimalTextureData(*description, *mask, weight, active);
        }
    }
}
