/*
 * Fills an XML loader manager with the loaders for the game's property types. Construction does
 * the whole job: the engine's basic registrar is built first as a member, then Register adds the
 * game's loaders to the same manager. Enumerations read by name mostly go through one template,
 * while other types get loaders of their own with the services they need. Three loaders build on
 * one that must already be in the manager, so it is looked up by type, and they are left out when
 * the lookup fails.
 */
#include "game/app/registry/QXLoaderRegistrarXML.h"

#include "ai/JVRBodyPartTranslationTableLoaderXML.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/JVRBehaviorComponentTypes.h"
#include "game/app/registry/QXArchetypeExpanderFactory.h"
#include "game/app/registry/QXGUIStateIDs.h"
#include "game/app/registry/QXPropertyLoaderXMLObjectDispenser.h"
#include "game/app/registry/QXPropertyLoaderXMLThrowResponse.h"
#include "game/app/registry/QXSettingMode.h"
#include "game/app/registry/eQXThrowResponseType.h"
#include "game/app/registry/eSettingType.h"
#include "game/tools/StringToEnumConverterInputMode.h"
#include "property/keys/AttachmentType.h"
#include "property/keys/ZKActionFactoryTypes.h"
#include "property/keys/ZKAnimalVocalTraitValues.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKBlendModulatorTypes.h"
#include "property/keys/ZKBlendSpaceIDTypes.h"
#include "property/keys/ZKBodyRegionEnum.h"
#include "property/keys/ZKBooleanEnum.h"
#include "property/keys/ZKComparisonFactoryTypes.h"
#include "property/keys/ZKControllerFactoryTypes.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKEntityInteractionType.h"
#include "property/keys/ZKHeadlookTargetTypes.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKInteractionMessageType.h"
#include "property/keys/ZKMovementModeTypes.h"
#include "property/keys/ZKNeedTypeEnum.h"
#include "property/keys/ZKTouchRegionReactionType.h"
#include "property/keys/eGameStateOperatorType.h"
#include "property/keys/eOperatorComponentType.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/ePerformanceTypes.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/keys/eZKDirection.h"
#include "property/keys/eZKEntityFacing.h"
#include "property/keys/eZKMovementSpeed.h"
#include "property/keys/eZKSoundSurfaceType.h"
#include "property/keys/eZKSurfaceType.h"
#include "property/value/ZKPropertyLists.h"
#include "property/xml/ZKInteractableEntityPropertyLoaderXML.h"
#include "property/xml/ZKPropertyLoaderXMLEntityHandle.h"
#include "property/xml/ZKPropertyLoaderXMLEntityOperatorList.h"
#include "property/xml/ZKPropertyLoaderXMLEnumFromString.h"
#include "property/xml/ZKPropertyLoaderXMLIALButton.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyFromXML.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyVector.h"
#include "property/xml/ZKPropertyLoaderXMLResource.h"
#include "property/xml/ZKPropertyLoaderXMLTemplateEnum.h"
#include "property/xml/ZKPropertyLoaderXMLTemplateList.h"
#include "property/xml/ZKPropertyLoaderXMLTexture.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/eArithmeticTestType.h"
#include "resource/eControllerType.h"
#include "resource/eMotionType.h"

namespace
{
// These are constexpr because they serve as template arguments as well as arguments to placement
// new. Bucket 28 holds the loader objects made here and is also registerEnum's default for the
// values.
constexpr eAllocBucket kAllocBucketLoaders = static_cast<eAllocBucket>(28);
// Given to registerEnum as B, so it decides where an enumeration's values are made, not where its
// loader lives.
constexpr eAllocBucket kAllocBucketAnimationValues = static_cast<eAllocBucket>(27);
constexpr eAllocBucket kAllocBucketPhysicsValues = static_cast<eAllocBucket>(14);

// The loader of E's names, making its values in bucket B.
template <class E, eAllocBucket B = kAllocBucketLoaders>
void registerEnum(ZKUXMLPropertyLoaderManager& loaders, ZKPropertyType type)
{
    // The loader object goes into bucket 28 whatever B is; B is only passed on as the loader's
    // template argument. For eZKCollisionLayer with B = 14, a
    // ZKPropertyLoaderXMLTemplateEnum<eZKCollisionLayer, 14> is itself allocated in 28.
    loaders.registerLoader(type, new (kAllocBucketLoaders)
                                     ZKPropertyLoaderXMLTemplateEnum<E, B>(loaders.getErrorHandler()));
}

// The loader already registered for type, when it is an L; otherwise null, reported.
template <class L> L* registeredLoader(ZKUXMLPropertyLoaderManager const& loaders, ZKPropertyType type)
{
    // dynamic_cast gives null both for a null pointer and for a loader of another class, so one
    // test covers a type without a loader and a type whose loader is not an L. Both lead to the
    // same message.
    auto* const loader = dynamic_cast<L*>(loaders.findLoader(type));
    if (loader == nullptr)
    {
        ZKString message;
        // Temporaries made in the argument list live until the end of this statement, so the
        // pointer from c_str stays valid while printf formats the text.
        message.printf("No property loader found for property type '%s'.",
                       ConvertPropertyTypeEnumToString(type).getStr().c_str());
        loaders.getErrorHandler().report(message.c_str());
    }
    // Null on failure, after the report, so callers test the result before they dereference it and
    // need not report again.
    return loader;
}

// T is the element type and A the allocator type. Callers take both from the value_type and
// allocator_type of one list class, which keeps the two arguments matched. Unlike registerEnum,
// this passes the loader the whole manager and offers no choice of bucket for the values.
template <class T, class A> void registerList(ZKUXMLPropertyLoaderManager& loaders, ZKPropertyType type)
{
    loaders.registerLoader(type, new (kAllocBucketLoaders) ZKPropertyLoaderXMLTemplateList<T, A>(loaders));
}
} // namespace

// mBasicTypes is the first member declared, so it is built first, and it is handed the parameters
// because the reference members are not bound yet. maps, messages, predicates and guids go to it
// alone and are not kept here. The other references are kept for Register, so what they refer to
// must still exist whenever that is called.
QXLoaderRegistrarXML::QXLoaderRegistrarXML(ZKUXMLPropertyLoaderManager& loaders,
                                           IZKUResourceManager& resources, IZKUMessageHandler& handler,
                                           IZKUMessageFactory& messages, ZKPropertyMapFactory const& maps,
                                           IZKSettingManager& settings,
                                           IZKPropertyMapPredicateFactory const& predicates,
                                           IZKURandom const& random, IZKUGUIDGenerator& guids,
                                           IZKUTimekeeper const& time)
    : mBasicTypes(loaders, resources, maps, messages, handler, predicates,
                  new (kAllocBucketGeneral) QXArchetypeExpanderFactory(resources), random, guids, nullptr),
      mLoaders(loaders), mResources(resources), mHandler(handler), mSettings(settings), mRandom(random), mTime(time)
{
    // Has to come after mBasicTypes: Register looks up the propertyvector and propertymap loaders
    // but does not register them, so they must be in the manager already.
    Register();
}

// This can be const although it fills the manager, because only the object behind the mLoaders
// reference changes. The loaders are added one property type at a time, and only those that depend
// on a looked-up loader are conditional.
void QXLoaderRegistrarXML::Register() const
{
    constexpr eAllocBucket b = kAllocBucketLoaders;
    // Must stay constexpr, as it is used below as a template argument.
    constexpr eAllocBucket animation = kAllocBucketAnimationValues;
    ZKUXMLPropertyLoaderManager& r = mLoaders;
    registerEnum<eControllerType>(r, kPropertyType_eControllerType);
    registerEnum<ZKControllerFactoryTypes::eControllerFactoryTypes>(r, kPropertyType_eControllerFactoryTypes);
    registerEnum<JVRBehaviorComponentTypes::eComponentTypes>(r, kPropertyType_BehaviorComponentTypeEnum);
    registerEnum<eMotionType>(r, kPropertyType_eMotionType);
    // The one enumeration whose values are made in bucket 14; its loader still goes into 28.
    registerEnum<eZKCollisionLayer, kAllocBucketPhysicsValues>(r, kPropertyType_eCollisionLayer);
    r.registerLoader(kPropertyType_EntityHandle, new (b) ZKPropertyLoaderXMLEntityHandle(mSettings));
    registerEnum<ZKBooleanEnum::eBooleanEnum>(r, kPropertyType_eBooleanEnum);
    r.registerLoader(kPropertyType_Interactable, new (b) ZKInteractableEntityPropertyLoaderXML(r));
    r.registerLoader(kPropertyType_EntityOperatorList, new (b) ZKPropertyLoaderXMLEntityOperatorList(r));
    registerEnum<AttachmentType>(r, kPropertyType_eAttachmentType);
    registerList<ZKPropertyListOfFloatLists::value_type, ZKPropertyListOfFloatLists::allocator_type>(
        r, kPropertyType_ListOfFloatLists);
    r.registerLoader(kPropertyType_XMLRef, new (b) ZKPropertyLoaderXMLPropertyFromXML(mResources, r));
    registerEnum<eArithmeticTestType>(r, kPropertyType_eArithmeticTestType);
    registerEnum<eZKMovementSpeed>(r, kPropertyType_eMovementSpeed);
    registerEnum<eZKSurfaceType>(r, kPropertyType_SurfaceTypeEnum);
    registerEnum<eZKSoundSurfaceType>(r, kPropertyType_SoundSurfaceTypeEnum);
    registerEnum<eZKEntityFacing>(r, kPropertyType_eEntityFacing);
    registerEnum<ePerceptionInfoTypes>(r, kPropertyType_ePerceptionInfoType);
    registerEnum<ZKHighLevelBehaviors::eHighLevelBehaviors>(r, kPropertyType_eHighLevelBehaviorsEnum);
    registerEnum<ePerformanceTypes>(r, kPropertyType_ePerformanceType);
    registerEnum<ZKDataSourceType>(r, kPropertyType_eDataSource);
    registerEnum<ZKNeedTypeEnum::eNeedTypeEnum>(r, kPropertyType_eNeedType);
    registerEnum<ZKImpulseGeneratorTypes::eImpulseGenerator>(r, kPropertyType_eImpulseGeneratorType);
    r.registerLoader(kPropertyType_Texture, new (b) ZKPropertyLoaderXMLTexture(mResources));
    // The second template argument puts the values in bucket 27. Without it they would go to
    // registerEnum's default, 28.
    registerEnum<ZKBlendModulatorTypes::eBlendModulators, animation>(r, kPropertyType_eBlendModulator);
    registerEnum<ZKHeadlookTargetTypes::eHeadlookTargets, animation>(r, kPropertyType_eHeadlookTarget);
    registerEnum<ZKTouchRegionReactionType::eRegionReactionType, animation>(
        r, kPropertyType_eTouchRegionReactionTypeEnum);
    registerEnum<ZKBlendSpaceIDTypes::eBlendSpaces, animation>(r, kPropertyType_eBlendSpaceID);
    // The element type's enumeration was registered just above with bucket 27; nothing on this
    // line carries that choice over to the list.
    registerList<ZKPropertyBlendSpaceIDList::value_type, ZKPropertyBlendSpaceIDList::allocator_type>(
        r, kPropertyType_eBlendSpaceIDList);
    registerEnum<ZKMovementModeTypes::eMovementModes, animation>(r, kPropertyType_eMovementMode);
    // Two enumerations share the name eFactoryTypes and differ by their enclosing scope. This one
    // makes its values in bucket 27, the comparison one after it in the default 28, so the two
    // lines are not interchangeable.
    registerEnum<ZKActionFactoryTypes::eFactoryTypes, animation>(r, kPropertyType_ActionFactoryType);
    registerEnum<ZKComparisonFactoryTypes::eFactoryTypes>(r, kPropertyType_ComparisonFactoryType);
    registerEnum<ZKEntityInteractionType::eInteractionType, animation>(r, kPropertyType_eInteractionType);
    registerEnum<ZKInteractionMessageType::eInteractionMessageType, animation>(
        r, kPropertyType_eInteractionMessageType);
    // The table loader is built on the very loader registered for propertyvector. If that is
    // absent or of another class, only the body-part table goes without a loader, and registration
    // carries on below.
    if (auto* const rows =
            registeredLoader<ZKPropertyLoaderXMLPropertyVector>(r, kPropertyType_propertyvector))
    {
        r.registerLoader(kPropertyType_JVRBodyPartTranslationTableSmPtr,
                         new (b) JVRBodyPartTranslationTableLoaderXML(*rows, r.getErrorHandler()));
    }
    registerEnum<ZKBodyRegionEnum::eBodyRegion, animation>(r, kPropertyType_eBodyRegion);
    r.registerLoader(kPropertyType_Resource, new (b) ZKPropertyLoaderXMLResource);
    r.registerLoader(kPropertyType_IALButtonEnum, new (b) ZKPropertyLoaderXMLIALButton);
    registerEnum<eSettingType>(r, kPropertyType_eSettingType);
    registerEnum<QXSettingMode>(r, kPropertyType_QXSettingMode);
    registerEnum<ZKAttentionEventTypes::eAttentionEvents, animation>(r, kPropertyType_AttentionEventTypeEnum);
    registerEnum<eZKDirection, animation>(r, kPropertyType_DirectionEnum);
    registerEnum<ZKUResourceType>(r, kPropertyType_ResourceType);
    // Covers only the enumeration of response types. The ThrowResponse property type has its own
    // loader at the end, which needs the property-map loader.
    registerEnum<eQXThrowResponseType>(r, kPropertyType_eThrowResponseType);
    registerEnum<eGameStateOperatorType>(r, kPropertyType_eGameStateOperatorType);
    registerEnum<eOperatorComponentType>(r, kPropertyType_eOperatorComponentType);
    registerEnum<ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues>(r, kPropertyType_eAnimalVoiceTraitValues);
    // The property type is called UIStateID, but the enumeration behind it is
    // QXGUIStateIDTypesEnum; a change to one means searching for both names.
    registerEnum<QXGUIStateIDs::QXGUIStateIDTypesEnum>(r, kPropertyType_UIStateID);
    // Input modes are converted by an object made here, not through registerEnum, so a change to
    // that template does not touch them.
    r.registerLoader(kPropertyType_InputMode,
                     new (b) ZKPropertyLoaderXMLEnumFromString(StringToEnumConverterInputMode()));
    // One lookup serves both loaders below. If it fails, neither throw responses nor object
    // dispensers get a loader, and the failure is reported once, not twice.
    if (auto* const maps = registeredLoader<ZKPropertyMapLoaderXML>(r, kPropertyType_propertymap))
    {
        r.registerLoader(kPropertyType_ThrowResponse,
                         new (b) QXPropertyLoaderXMLThrowResponse(*maps, mHandler, r.getErrorHandler()));
        // The registrar keeps mRandom and mTime for this loader alone; mSettings also goes to the
        // entity-handle loader.
        r.registerLoader(kPropertyType_ObjectDispenser,
                         new (b) QXPropertyLoaderXMLObjectDispenser(*maps, mHandler, mRandom, mSettings, mTime,
                                                                    r.getErrorHandler()));
    }
}
