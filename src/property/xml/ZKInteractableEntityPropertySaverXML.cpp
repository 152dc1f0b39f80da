/*
 * Writes an interactable as a list of child elements, one for each response that has a
 * description. Each description is wrapped in a temporary property value, from which the map saver
 * builds the element that is then added to the node.
 */
#include "property/xml/ZKInteractableEntityPropertySaverXML.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLElement.h"
#include "input/ZKInteractableEntityProperty.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKPropertyXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSaving = static_cast<eAllocBucket>(13);
ZKPropertyKey const kResponseKey{ZKStringToken("response")};
} // namespace

void ZKInteractableEntityPropertySaverXML::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* interactable = value.tryGet<ZKURefCountedPtr<ZKInteractableEntityProperty>>();
    if (interactable == nullptr || !*interactable)
    {
        return;
    }
    for (ZKInteractionResponse const* response : (*interactable)->getResponses())
    {
        if (response == nullptr || !response->getDescription())
        {
            continue;
        }
        // The map saver takes property values, not bare descriptions, hence the wrapper. It is
        // freed at the end of each pass, after the element has been built.
        std::unique_ptr<ZKPropertyValue> const held(ZKPropertyValueFactory::private_create_calledFromMacro(
            kAllocBucketSaving, response->getDescription()));
        ZKUXMLNode* const child =
            held ? mSaver.saveSingleProperty(kResponseKey, kPropertyType_propertymap, *held, nullptr)
                 : nullptr;
        // A response that gives no element is left out, and the ones after it are still written.
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
