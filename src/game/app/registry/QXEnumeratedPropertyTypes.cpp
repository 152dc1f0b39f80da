/*
 * Connects enumerated property types to the code that converts, loads and saves their values. A
 * single list pairs each C++ enum with its property type, and three functions walk it with a
 * visitor that builds a factory, loader or saver for the enum at hand. They fill four registries:
 * conversion from primitives, conversion to primitives, XML loaders and XML savers. An entry added
 * to the list therefore reaches all four. The property type that describes property types is the
 * exception, as it is registered for conversion from primitives only.
 */
#include "game/app/registry/QXEnumeratedPropertyTypes.h"

#include "core/file/ZKUResourceType.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/JVRBehaviorComponentTypes.h"
#include "game/app/registry/QXGUIStateIDs.h"
#include "game/app/registry/QXSettingMode.h"
#include "game/app/registry/eQXThrowResponseType.h"
#include "game/app/registry/eSettingType.h"
#include "property/convert/ZKEnumeratedValueFromPrimitiveFactory.h"
#include "property/convert/ZKEnumeratedValueToPrimitiveFactory.h"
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
#include "property/xml/ZKPropertyLoaderXMLTemplateEnum.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverXMLTemplateEnum.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "resource/eArithmeticTestType.h"
#include "resource/eControllerType.h"
#include "resource/eMotionType.h"

namespace
{
// Calls visit.template operator()<E>(type) for every enumerated type, in registration order.
template <class F> void forEachEnumeratedType(F&& visit)
{
    // The enum is a template argument that cannot be deduced from the type value, so each call
    // spells out operator()<E>. The word template is needed because the type of visit depends on
    // F; without it the < would be read as less-than. The pairing is made by hand, and a wrong
    // enum beside a type would still compile.
    visit.template operator()<ZKControllerFactoryTypes::eControllerFactoryTypes>(
        kPropertyType_eControllerFactoryTypes);
    visit.template operator()<ZKAttentionEventTypes::eAttentionEvents>(kPropertyType_AttentionEventTypeEnum);
    visit.template operator()<ZKBlendSpaceIDTypes::eBlendSpaces>(kPropertyType_eBlendSpaceID);
    visit.template operator()<AttachmentType>(kPropertyType_eAttachmentType);
    visit.template operator()<ZKBodyRegionEnum::eBodyRegion>(kPropertyType_eBodyRegion);
    visit.template operator()<JVRBehaviorComponentTypes::eComponentTypes>(
        kPropertyType_BehaviorComponentTypeEnum);
    visit.template operator()<ZKActionFactoryTypes::eFactoryTypes>(kPropertyType_ActionFactoryType);
    visit.template operator()<ePerceptionInfoTypes>(kPropertyType_ePerceptionInfoType);
    visit.template operator()<ZKMovementModeTypes::eMovementModes>(kPropertyType_eMovementMode);
    visit.template operator()<ZKComparisonFactoryTypes::eFactoryTypes>(kPropertyType_ComparisonFactoryType);
    visit.template operator()<eArithmeticTestType>(kPropertyType_eArithmeticTestType);
    visit.template operator()<ZKBooleanEnum::eBooleanEnum>(kPropertyType_eBooleanEnum);
    visit.template operator()<ZKEntityInteractionType::eInteractionType>(kPropertyType_eInteractionType);
    visit.template operator()<ZKInteractionMessageType::eInteractionMessageType>(
        kPropertyType_eInteractionMessageType);
    visit.template operator()<ZKHighLevelBehaviors::eHighLevelBehaviors>(
        kPropertyType_eHighLevelBehaviorsEnum);
    visit.template operator()<eZKDirection>(kPropertyType_DirectionEnum);
    visit.template operator()<ZKNeedTypeEnum::eNeedTypeEnum>(kPropertyType_eNeedType);
    visit.template operator()<ZKBlendModulatorTypes::eBlendModulators>(kPropertyType_eBlendModulator);
    visit.template operator()<ZKHeadlookTargetTypes::eHeadlookTargets>(kPropertyType_eHeadlookTarget);
    visit.template operator()<eMotionType>(kPropertyType_eMotionType);
    visit.template operator()<eControllerType>(kPropertyType_eControllerType);
    visit.template operator()<ePerformanceTypes>(kPropertyType_ePerformanceType);
    // The enum and the property type do not have to share a name, as ZKDataSourceType and
    // kPropertyType_eDataSource show, so search this list for both when tracing a type.
    visit.template operator()<ZKDataSourceType>(kPropertyType_eDataSource);
    visit.template operator()<ZKImpulseGeneratorTypes::eImpulseGenerator>(
        kPropertyType_eImpulseGeneratorType);
    visit.template operator()<eZKCollisionLayer>(kPropertyType_eCollisionLayer);
    visit.template operator()<eOperatorComponentType>(kPropertyType_eOperatorComponentType);
    visit.template operator()<eGameStateOperatorType>(kPropertyType_eGameStateOperatorType);
    visit.template operator()<ZKTouchRegionReactionType::eRegionReactionType>(
        kPropertyType_eTouchRegionReactionTypeEnum);
    visit.template operator()<eZKMovementSpeed>(kPropertyType_eMovementSpeed);
    visit.template operator()<eZKEntityFacing>(kPropertyType_eEntityFacing);
    visit.template operator()<eZKSurfaceType>(kPropertyType_SurfaceTypeEnum);
    visit.template operator()<eZKSoundSurfaceType>(kPropertyType_SoundSurfaceTypeEnum);
    visit.template operator()<eSettingType>(kPropertyType_eSettingType);
    visit.template operator()<ZKAnimalVocalTraitValues::eAnimalVoiceTraitValues>(
        kPropertyType_eAnimalVoiceTraitValues);
    visit.template operator()<ZKUResourceType>(kPropertyType_ResourceType);
    visit.template operator()<eQXThrowResponseType>(kPropertyType_eThrowResponseType);
    visit.template operator()<QXSettingMode>(kPropertyType_QXSettingMode);
    // Here the enum is the same one that identifies the entries. The list has 39 entries, and the
    // visitors that leave this one out register 38.
    visit.template operator()<ZKPropertyType>(kPropertyType_ePropertyType);
    visit.template operator()<QXGUIStateIDs::QXGUIStateIDTypesEnum>(kPropertyType_UIStateID);
}
} // namespace

void QXEnumeratedPropertyTypes::registerFromPrimitive(FromTypes& types, IZKErrorHandler& errors)
{
    // The lambda is called only while forEachEnumeratedType runs and is not stored, so capturing
    // types and errors by reference is enough.
    forEachEnumeratedType(
        [&]<class E>(ZKPropertyType type) {
            // No entry is skipped here, so ZKPropertyType values can be made from primitives as
            // well. Each factory gets the error handler, which the factories for the opposite
            // direction do without.
            types.registerMapping(type,
                                  new (kAllocBucketGeneral) ZKEnumeratedValueFromPrimitiveFactory<E>(errors));
        });
}

void QXEnumeratedPropertyTypes::registerToPrimitive(ToTypes& types)
{
    forEachEnumeratedType(
        [&]<class E>(ZKPropertyType type)
        {
            // This test is made at run time on the value, not on E, so the factory template is
            // still instantiated for ZKPropertyType and has to compile for it.
            if (type != kPropertyType_ePropertyType)
            {
                types.registerMapping(type, new (kAllocBucketGeneral) ZKEnumeratedValueToPrimitiveFactory<E>);
            }
        });
}

void QXEnumeratedPropertyTypes::registerXML(ZKUXMLPropertyLoaderManager& loaders,
                                            ZKPropertyMapSaverXML& saver)
{
    // Must be constexpr, since the lambda below uses it as a template argument of the loader. It
    // is separate from kAllocBucketGeneral, where the loader objects themselves are allocated.
    constexpr eAllocBucket values = static_cast<eAllocBucket>(28);
    forEachEnumeratedType(
        [&]<class E>(ZKPropertyType type)
        {
            // Skips the same entry as registerToPrimitive. Loader and saver sit under one test, so
            // a type gets both or neither; keep them together, or a type could be written to XML
            // without a loader registered here to read it back.
            if (type != kPropertyType_ePropertyType)
            {
                // The loader reports through the manager's own error handler, so this function
                // needs no handler parameter, unlike registerFromPrimitive.
                loaders.registerLoader(
                    type, new (kAllocBucketGeneral)
                              ZKPropertyLoaderXMLTemplateEnum<E, values>(loaders.getErrorHandler()));
                // The saver is built without arguments: E alone tells it which enum it handles.
                saver.addPropertySaver(type, new (kAllocBucketGeneral) ZKPropertySaverXMLTemplateEnum<E>);
            }
        });
}
