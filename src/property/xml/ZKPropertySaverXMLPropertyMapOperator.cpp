/*
 * Hands an operator to the saver for its concrete type and then marks the node with that type's
 * name. If there is no such saver, the node is left untouched.
 */
#include "property/xml/ZKPropertySaverXMLPropertyMapOperator.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertyXML.h"

void ZKPropertySaverXMLPropertyMapOperator::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    if (op == nullptr || !*op)
    {
        return;
    }
    ZKPropertyType const type = (*op)->getOperatorType();
    // The general type is shut out because asking for its saver could lead back to this one and
    // recurse without end.
    IZKPropertySaverXML* const saver =
        type != kPropertyType_PropertyMapOperator ? mSaver.getSaver(type) : nullptr;
    if (saver == nullptr)
    {
        return;
    }
    saver->saveProperty(value, node);
    node.setAttributeStringToken(ZKPropertyXML::kTypeString, ConvertPropertyTypeEnumToString(type));
}
