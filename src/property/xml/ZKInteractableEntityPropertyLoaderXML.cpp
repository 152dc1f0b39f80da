#include "property/xml/ZKInteractableEntityPropertyLoaderXML.h"

#include "core/math/IZKErrorHandler.h"
#include "property/convert/ZKInteractableFromPrimitiveFactory.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"

#include <memory>

ZKPropertyValue* ZKInteractableEntityPropertyLoaderXML::loadProperty(ZKUXMLNode const& node,
                                                                     eAllocBucket bucket)
{
    IZKPropertyLoaderXML* const vectorLoader = mLoaders.findLoader(kPropertyType_propertyvector);
    if (vectorLoader == nullptr)
    {
        mLoaders.getErrorHandler().report("No property loader found for property type 'propertyvector'.");
        return nullptr;
    }
    std::unique_ptr<ZKPropertyValue> const vector(vectorLoader->loadProperty(node, bucket));
    return vector ? ZKInteractableFromPrimitiveFactory::createInteractableFromPropertyVector(bucket, *vector)
                  : nullptr;
}
