/*
 * Loads an interactable by way of a property vector: the registered vector loader reads the node,
 * a factory turns the vector into the interactable, and checkModes then goes through its
 * responses. The check reports problems but neither changes nor rejects the value.
 */
#include "property/xml/ZKInteractableEntityPropertyLoaderXML.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "input/ZKInteractableEntityProperty.h"
#include "input/ZKInteractionModeType.h"
#include "property/convert/ZKInteractableFromPrimitiveFactory.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include <memory>

ZKPropertyValue* ZKInteractableEntityPropertyLoaderXML::loadProperty(ZKUXMLNode const& node,
                                                                     eAllocBucket bucket)
{
    // Looked up on each call and not in the constructor, so the vector loader may be registered
    // after this one.
    IZKPropertyLoaderXML* const vectorLoader = mLoaders.findLoader(kPropertyType_propertyvector);
    if (vectorLoader == nullptr)
    {
        mLoaders.getErrorHandler().report("No property loader found for property type 'propertyvector'.");
        return nullptr;
    }
    // The vector is an intermediate result, freed on return whether or not the factory succeeds. A
    // null vector skips the factory and gives null.
    std::unique_ptr<ZKPropertyValue> const vector(vectorLoader->loadProperty(node, bucket));
    ZKPropertyValue* const interactable =
        vector ? ZKInteractableFromPrimitiveFactory::createInteractableFromPropertyVector(bucket, *vector) : nullptr;
    if (interactable != nullptr)
    {
        checkModes(*interactable);
    }
    return interactable;
}

void ZKInteractableEntityPropertyLoaderXML::checkModes(ZKPropertyValue const& interactable) const
{
    // A value of another type, or one holding an empty pointer, has no responses to check.
    auto const* const property = interactable.tryGet<ZKURefCountedPtr<ZKInteractableEntityProperty>>();
    if (property == nullptr || !*property)
    {
        return;
    }
    for (ZKInteractionResponse const* response : (*property)->getResponses())
    {
        if (!ZKInteractionModeType::isKnownMode(response->getMode()))
        {
            ZKString line;
            line.printf("Interactable response names no known interaction mode ('%s'): it answers no mode.",
                        response->getMode().getToken().getStr().c_str());
            mLoaders.getErrorHandler().report(line.c_str());
        }
    }
}
