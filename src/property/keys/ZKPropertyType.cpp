/*
 * Translates between property type numbers and the texts that name them. One constant table pairs
 * the two; the first call that needs the description copies the table's rows into it, and the
 * three conversion functions then query that single shared object. Two of them go from text to
 * type and differ only in whether an unmatched text is reported, while the third goes from type to
 * text. An input without a match ends as "int" in each direction.
 */
#include "property/keys/ZKPropertyType.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"

namespace
{
// Description order; the first entry is the fallback of both look-ups.
constexpr ZKUPropertyEnumDesc::EnumValue kPropertyTypeEntries[] = {
    {kPropertyType_int, "int"},
    {kPropertyType_UnsignedInt, "UnsignedInt"},
    {kPropertyType_float, "float"},
    {kPropertyType_bool, "bool"},
    {kPropertyType_string, "string"},
    {kPropertyType_stringtoken, "stringtoken"},
    {kPropertyType_unicodestring, "unicodestring"},
    {kPropertyType_vector2, "vector2"},
    {kPropertyType_vector3, "vector3"},
    {kPropertyType_FloatList, "FloatList"},
    {kPropertyType_IntList, "IntList"},
    {kPropertyType_unitvector3, "unitvector3"},
    {kPropertyType_PropertyKey, "PropertyKey"},
    {kPropertyType_PropCopier, "PropCopier"},
    {kPropertyType_Identifier, "Identifier"},
    {kPropertyType_MessageTypeID, "MessageTypeID"},
    {kPropertyType_propertymap, "propertymap"},
    {kPropertyType_propertypair, "propertypair"},
    {kPropertyType_EntityOperatorList, "EntityOperatorList"},
    {kPropertyType_PropertyMapOperatorList, "PropertyMapOperatorList"},
    {kPropertyType_PropertyMapOperatorRandom, "PropertyMapOperatorRandom"},
    {kPropertyType_EntPropMessageSender, "EntPropMessageSender"},
    {kPropertyType_eAttachmentType, "eAttachmentType"},
    {kPropertyType_eArithmeticTestType, "eArithmeticTestType"},
    {kPropertyType_eControllerType, "eControllerType"},
    {kPropertyType_eControllerFactoryTypes, "eControllerFactoryTypes"},
    {kPropertyType_eMotionType, "eMotionType"},
    {kPropertyType_eCollisionLayer, "eCollisionLayer"},
    {kPropertyType_ListOfFloatLists, "ListOfFloatLists"},
    {kPropertyType_XMLRef, "XMLRef"},
    {kPropertyType_unicodestringtoken, "unicodestringtoken"},
    {kPropertyType_ZKUTransform, "ZKUTransform"},
    {kPropertyType_EntityHandle, "EntityHandle"},
    {kPropertyType_Interactable, "Interactable"},
    {kPropertyType_EntityOperator, "EntityOperator"},
    {kPropertyType_propertyvector, "propertyvector"},
    {kPropertyType_eBlendModulator, "eBlendModulator"},
    {kPropertyType_eBooleanEnum, "eBooleanEnum"},
    {kPropertyType_eHeadlookTarget, "eHeadlookTarget"},
    {kPropertyType_eTouchRegionReactionTypeEnum, "eTouchRegionReactionTypeEnum"},
    {kPropertyType_eBlendSpaceID, "eBlendSpaceID"},
    {kPropertyType_eBlendSpaceIDList, "eBlendSpaceIDList"},
    {kPropertyType_eMovementMode, "eMovementMode"},
    {kPropertyType_eInteractionType, "eInteractionType"},
    {kPropertyType_eInteractionMessageType, "eInteractionMessageType"},
    {kPropertyType_Texture, "Texture"},
    {kPropertyType_eTextureStream, "eTextureStream"},
    {kPropertyType_PropertyMapOperator, "PropertyMapOperator"},
    {kPropertyType_PropertyMapOperatorPredicate, "PropertyMapOperatorPredicate"},
    {kPropertyType_ObjectDispenser, "ObjectDispenser"},
    {kPropertyType_PropertySetter, "PropertySetter"},
    {kPropertyType_StateCycler, "StateCycler"},
    {kPropertyType_PropertyMapOperatorApplier, "PropertyMapOperatorApplier"},
    {kPropertyType_CountChangedOperator, "CountChangedOperator"},
    {kPropertyType_ThrowResponse, "ThrowResponse"},
    {kPropertyType_Message, "Message"},
    {kPropertyType_PropertyMapMessageSender, "PropertyMapMessageSender"},
    {kPropertyType_TargetedPropertyMapMessageSender, "TargetedPropertyMapMessageSender"},
    {kPropertyType_EntityPointer, "EntityPointer"},
    {kPropertyType_ComparisonFactoryType, "ComparisonFactoryType"},
    {kPropertyType_ActionFactoryType, "ActionFactoryType"},
    {kPropertyType_MessageSender, "MessageSender"},
    {kPropertyType_TargetedMessageSender, "TargetedMessageSender"},
    {kPropertyType_JVRBodyPartTranslationTableSmPtr, "JVRBodyPartTranslationTableSmPtr"},
    {kPropertyType_eMovementSpeed, "eMovementSpeed"},
    {kPropertyType_eEntityFacing, "eEntityFacing"},
    {kPropertyType_ePerceptionInfoType, "ePerceptionInfoType"},
    {kPropertyType_eHighLevelBehaviorsEnum, "eHighLevelBehaviorsEnum"},
    {kPropertyType_eNeedType, "eNeedType"},
    {kPropertyType_ePropertyType, "ePropertyType"},
    {kPropertyType_eBodyRegion, "eBodyRegion"},
    {kPropertyType_eThrowResponseType, "eThrowResponseType"},
    {kPropertyType_eGameStateOperatorType, "eGameStateOperatorType"},
    {kPropertyType_eOperatorComponentType, "eOperatorComponentType"},
    {kPropertyType_eDataSource, "eDataSource"},
    {kPropertyType_ePerformanceType, "ePerformanceType"},
    {kPropertyType_eImpulseGeneratorType, "eImpulseGeneratorType"},
    {kPropertyType_UIStateID, "UIStateID"},
    {kPropertyType_NavRep, "NavRep"},
    {kPropertyType_InputMode, "InputMode"},
    {kPropertyType_Resource, "Resource"},
    {kPropertyType_BehaviorComponentTypeEnum, "BehaviorComponentTypeEnum"},
    {kPropertyType_SurfaceTypeEnum, "SurfaceTypeEnum"},
    {kPropertyType_SoundSurfaceTypeEnum, "SoundSurfaceTypeEnum"},
    {kPropertyType_IALButtonEnum, "IALButtonEnum"},
    {kPropertyType_eSettingType, "eSettingType"},
    {kPropertyType_eAnimalVoiceTraitValues, "eAnimalVoiceTraitValues"},
    {kPropertyType_QXSettingMode, "QXSettingMode"},
    {kPropertyType_AttentionEventTypeEnum, "AttentionEventTypeEnum"},
    {kPropertyType_DirectionEnum, "DirectionEnum"},
    {kPropertyType_ResourceType, "ResourceType"},
    {kPropertyType_DevString, "DevString"},
    {kPropertyType_DevPropertyMap, "DevPropertyMap"},
    {kPropertyType_NotSerialized, "NotSerialized"},
    {kPropertyType_Unknown, "Unknown"},
};
// A new type takes three edits: the enumerator, a row above and kNumPropertyTypes, so one more
// type means 96 in place of 95. The check compares counts only; that each enumerator has one row
// with its own text is for the editor to keep.
static_assert(sizeof(kPropertyTypeEntries) / sizeof(kPropertyTypeEntries[0]) == kNumPropertyTypes);
} // namespace

// Specialised for this enum so that the description is filled from the table above. The header
// declares the specialisation, so other users of the trait link to this definition instead of
// instantiating a general one.
template <>
ZKUPropertyTraits<ZKPropertyType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // Table order becomes the description's order, so "int" has to be added first to serve as the
    // fallback. Values can't stand in for positions: FloatList is the tenth row but has the value
    // 20.
    for (EnumValue const& entry : kPropertyTypeEntries)
    {
        addEnumValue(entry);
    }
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKPropertyType>::getEnumDesc()
{
    // Built on the first call and shared from then on. The table is constexpr and thus ready
    // before any dynamic initialisation, so start-up code in other source files can call this too.
    static ZKUPropertyEnumDescTyped const sDesc("ZKPropertyType");
    return sDesc;
}

// The result alone can't tell a real "int" from an unmatched text: both give 0. Callers that need
// the difference use the overload with an error handler.
ZKPropertyType ConvertStringToPropertyTypeEnum(ZKStringToken const& text)
{
    // The entry is dereferenced without a null test, relying on the look-up to fall back to the
    // first row. So "vector3" gives 8 and a text in no row gives 0.
    return static_cast<ZKPropertyType>(
        ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().getEntryFromEnumName(text.getStr().c_str())->value);
}

// Returns the same type as the overload without a handler for every text; reporting is the only
// addition.
ZKPropertyType ConvertStringToPropertyTypeEnum(ZKStringToken const& text, IZKErrorHandler& errors)
{
    // This look-up gives null when nothing matches instead of the first row, which is what lets a
    // miss be noticed.
    ZKUPropertyEnumDesc::EnumValue const* entry =
        ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().findEntryFromEnumName(text.getStr().c_str());
    // The text "Unknown" is a row of its own, so it returns kPropertyType_Unknown, 55004, here and
    // is not reported.
    if (entry != nullptr)
    {
        return static_cast<ZKPropertyType>(entry->value);
    }
    ZKString message;
    message.printf("Unknown property type \"%s\"; read as \"int\".", text.getStr().c_str());
    // The characters belong to the local message and end with this function, so a handler that
    // keeps them longer needs its own copy.
    errors.report(message.c_str());
    // Has to agree with the table's first row and with the wording of the message; changing the
    // fallback means changing all three.
    return kPropertyType_int;
}

// Listed types survive a round trip: 12 becomes "EntityHandle" and reads back as 12. An unlisted
// number does not: 28 becomes "int" and reads back as 0.
ZKStringToken ConvertPropertyTypeEnumToString(ZKPropertyType type)
{
    return ZKStringToken(ZKUPropertyTraits<ZKPropertyType>::getEnumDesc().getEntryFromEnumValue(type)->name);
}
