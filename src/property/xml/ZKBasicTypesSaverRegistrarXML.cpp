/*
 * Builds the savers that write property values into XML elements and enters each in the map saver
 * under its property type. The constructor keeps its two references and calls Register, after
 * which the map saver can be used. Simple types get savers that need nothing else, while savers of
 * nested values receive the map saver, through which their contents are written in turn. It is the
 * counterpart of ZKBasicTypesLoaderRegistrarXML, so a type that is to be both written and read
 * back needs an entry in each.
 */
#include "property/xml/ZKBasicTypesSaverRegistrarXML.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertySaverXMLBool.h"
#include "property/xml/ZKPropertySaverXMLCountChangedPropertyMapOperator.h"
#include "property/xml/ZKPropertySaverXMLEntPropMapMessageSender.h"
#include "property/xml/ZKPropertySaverXMLFloat.h"
#include "property/xml/ZKPropertySaverXMLFloatList.h"
#include "property/xml/ZKPropertySaverXMLIdentifier.h"
#include "property/xml/ZKPropertySaverXMLInt.h"
#include "property/xml/ZKPropertySaverXMLIntList.h"
#include "property/xml/ZKPropertySaverXMLMessageSender.h"
#include "property/xml/ZKPropertySaverXMLMessageTypeID.h"
#include "property/xml/ZKPropertySaverXMLPropMapPropMapMessageSender.h"
#include "property/xml/ZKPropertySaverXMLPropertyKey.h"
#include "property/xml/ZKPropertySaverXMLPropertyMapOperator.h"
#include "property/xml/ZKPropertySaverXMLPropertyMapOperatorApplier.h"
#include "property/xml/ZKPropertySaverXMLPropertyMapOperatorList.h"
#include "property/xml/ZKPropertySaverXMLPropertyMapOperatorPredicate.h"
#include "property/xml/ZKPropertySaverXMLPropertyPair.h"
#include "property/xml/ZKPropertySaverXMLPropertySetter.h"
#include "property/xml/ZKPropertySaverXMLPropertyVector.h"
#include "property/xml/ZKPropertySaverXMLSelectPropertyCopier.h"
#include "property/xml/ZKPropertySaverXMLString.h"
#include "property/xml/ZKPropertySaverXMLStringToken.h"
#include "property/xml/ZKPropertySaverXMLTargetedPropertyMapMessageSender.h"
#include "property/xml/ZKPropertySaverXMLTemplateEnum.h"
#include "property/xml/ZKPropertySaverXMLUnicodeString.h"
#include "property/xml/ZKPropertySaverXMLUnicodeStringToken.h"
#include "property/xml/ZKPropertySaverXMLUnitVector3.h"
#include "property/xml/ZKPropertySaverXMLUnsignedInt.h"
#include "property/xml/ZKPropertySaverXMLVector2.h"
#include "property/xml/ZKPropertySaverXMLVector3.h"
#include "property/xml/ZKPropertySaverXMLZKUMessage.h"
#include "property/xml/ZKPropertySaverXMLZKUTransform.h"

namespace
{
// One bucket for all savers that Register allocates.
constexpr eAllocBucket kAllocBucketSaverRegistrar = static_cast<eAllocBucket>(13);
}

ZKBasicTypesSaverRegistrarXML::ZKBasicTypesSaverRegistrarXML(ZKPropertyMapSaverXML& saver,
                                                             ZKUIMessageTypeIDFinder& types)
    : mSaver(saver), mTypes(types)
{
    // Both references are bound by now, and Register reads them.
    Register();
}

void ZKBasicTypesSaverRegistrarXML::Register() const
{
    constexpr eAllocBucket b = kAllocBucketSaverRegistrar;
    ZKPropertyMapSaverXML& s = mSaver;
    // Savers made without arguments do not depend on each other, so their order is free. Order
    // matters further down, where one saver is built on another.
    s.addPropertySaver(kPropertyType_int, new (b) ZKPropertySaverXMLInt);
    s.addPropertySaver(kPropertyType_bool, new (b) ZKPropertySaverXMLBool);
    s.addPropertySaver(kPropertyType_float, new (b) ZKPropertySaverXMLFloat);
    s.addPropertySaver(kPropertyType_string, new (b) ZKPropertySaverXMLString);
    s.addPropertySaver(kPropertyType_stringtoken, new (b) ZKPropertySaverXMLStringToken);
    s.addPropertySaver(kPropertyType_vector3, new (b) ZKPropertySaverXMLVector3);
    s.addPropertySaver(kPropertyType_vector2, new (b) ZKPropertySaverXMLVector2);
    s.addPropertySaver(kPropertyType_unitvector3, new (b) ZKPropertySaverXMLUnitVector3);
    s.addPropertySaver(kPropertyType_unicodestring, new (b) ZKPropertySaverXMLUnicodeString);
    s.addPropertySaver(kPropertyType_unicodestringtoken, new (b) ZKPropertySaverXMLUnicodeStringToken);
    s.addPropertySaver(kPropertyType_FloatList, new (b) ZKPropertySaverXMLFloatList);
    s.addPropertySaver(kPropertyType_IntList, new (b) ZKPropertySaverXMLIntList);
    s.addPropertySaver(kPropertyType_PropertyKey, new (b) ZKPropertySaverXMLPropertyKey);
    s.addPropertySaver(kPropertyType_ePropertyType, new (b) ZKPropertySaverXMLTemplateEnum<ZKPropertyType>);
    s.addPropertySaver(kPropertyType_UnsignedInt, new (b) ZKPropertySaverXMLUnsignedInt);
    s.addPropertySaver(kPropertyType_ZKUTransform, new (b) ZKPropertySaverXMLZKUTransform);
    // The one entry that is not allocated here: the map saver is registered with itself, so a map
    // nested in a map is written by the same object with the same set of savers. Being its own
    // owner, it must not be deleted as one of its entries.
    s.addPropertySaver(kPropertyType_propertymap, &s);
    // The vector and pair savers take the map saver because their contents are property values
    // themselves, which it can write with the savers registered for their types.
    s.addPropertySaver(kPropertyType_propertyvector, new (b) ZKPropertySaverXMLPropertyVector(s));
    s.addPropertySaver(kPropertyType_propertypair, new (b) ZKPropertySaverXMLPropertyPair(s));
    s.addPropertySaver(kPropertyType_PropCopier, new (b) ZKPropertySaverXMLSelectPropertyCopier);
    s.addPropertySaver(kPropertyType_Identifier, new (b) ZKPropertySaverXMLIdentifier);
    // The type finder is passed to the savers that deal with message type IDs: this one and the
    // entity-property sender below.
    s.addPropertySaver(kPropertyType_MessageTypeID, new (b) ZKPropertySaverXMLMessageTypeID(mTypes));
    // Each list type gets its own saver object. Unlike the matching loaders, these are not told
    // which of the three types they serve, so all three are written in the same way.
    for (ZKPropertyType const list : {kPropertyType_PropertyMapOperatorList,
                                      kPropertyType_PropertyMapOperatorRandom, kPropertyType_StateCycler})
    {
        s.addPropertySaver(list, new (b) ZKPropertySaverXMLPropertyMapOperatorList(s));
    }
    s.addPropertySaver(kPropertyType_PropertyMapOperatorApplier,
                       new (b) ZKPropertySaverXMLPropertyMapOperatorApplier(s));
    // Held in a local because the entity-property sender's saver is built on this same object and
    // has to be created after it.
    auto* const messages = new (b) ZKPropertySaverXMLZKUMessage(s);
    s.addPropertySaver(kPropertyType_Message, messages);
    s.addPropertySaver(kPropertyType_EntPropMessageSender,
                       new (b) ZKPropertySaverXMLEntPropMapMessageSender(mTypes, *messages));
    // The targeted variant below takes this saver by reference, so this one must be created first
    // and stay registered as long as the other is in use.
    auto* const senders = new (b) ZKPropertySaverXMLPropMapPropMapMessageSender(s);
    s.addPropertySaver(kPropertyType_PropertyMapMessageSender, senders);
    s.addPropertySaver(kPropertyType_TargetedPropertyMapMessageSender,
                       new (b) ZKPropertySaverXMLTargetedPropertyMapMessageSender(*senders));
    // One class writes both plain and targeted message senders, though the loading side has a
    // class for each. Two objects are made because the map saver owns its entries, and one pointer
    // under two types would have two entries claiming it.
    s.addPropertySaver(kPropertyType_MessageSender, new (b) ZKPropertySaverXMLMessageSender(s));
    s.addPropertySaver(kPropertyType_TargetedMessageSender, new (b) ZKPropertySaverXMLMessageSender(s));
    s.addPropertySaver(kPropertyType_PropertyMapOperator, new (b) ZKPropertySaverXMLPropertyMapOperator(s));
    // The remaining operator savers all take the map saver, since the operators carry property
    // maps of their own to be written.
    s.addPropertySaver(kPropertyType_PropertyMapOperatorPredicate,
                       new (b) ZKPropertySaverXMLPropertyMapOperatorPredicate(s));
    s.addPropertySaver(kPropertyType_PropertySetter, new (b) ZKPropertySaverXMLPropertySetter(s));
    s.addPropertySaver(kPropertyType_CountChangedOperator,
                       new (b) ZKPropertySaverXMLCountChangedPropertyMapOperator(s));
}
