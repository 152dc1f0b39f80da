/*
 * Turns an XML file into a ready light rig. load parses the file, finds the lights element under
 * the root, has the factory make an empty rig, fills it and brings its lighting up to date. Each
 * step that fails is reported with the resource's name and ends the load with null.
 */
#include "render/ZKRLightRigLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/ZKRLightRig.h"

namespace
{
ZKStringToken const kObjectLightsTag("objectLights");

// A document may hold comments or declarations beside its root, so the top-level nodes are walked
// until the first element; null when there is none.
ZKUXMLNode const* rootElement(ZKUXMLDocument const& document)
{
    for (ZKUXMLNode const* node = document.getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        if (node->getType() == ZKUXMLNode::ELEMENT)
        {
            return node;
        }
    }
    return nullptr;
}
} // namespace

ZKRLightRigLoader::ZKRLightRigLoader(IZKErrorHandler& errors)
    : ZKUResourceLoader(kAllocBucket), mErrors(errors)
{
    addSupportedExtension(u"lightrig");
}

ZKURefCountedConstPtr<IZKUResource>
ZKRLightRigLoader::load(ZKUResourceName const& name, IZKUSynchronousFile& file, IZKUResourceFactory& factory,
                        IZKUResourceManager const&, eAllocBucket bucket) const
{
    ZKUXMLDocument document;
    if (!document.parseFile(name.getStr().c_str(), file))
    {
        report(name, "the file is not XML that can be read");
        return nullptr;
    }
    ZKUXMLNode const* const root = rootElement(document);
    ZKUXMLNode const* const lights = root != nullptr ? root->getNamedChild(kObjectLightsTag) : nullptr;
    if (lights == nullptr)
    {
        report(name, "its root element holds no \"objectLights\"");
        return nullptr;
    }
    ZKURefCountedPtr<ZKRLightRig> const rig = factory.createTyped<ZKRLightRig>(name, bucket);
    if (!rig)
    {
        report(name, "no light rig could be made for it");
        return nullptr;
    }
    // The order matters: the matrix has to be filled before it can be interpolated, and refresh
    // makes the device lights from the interpolated result.
    rig->loadFromXML(*lights);
    rig->setTimeOfDay(0.0f);
    rig->refresh();
    return ZKURefCountedConstPtr<IZKUResource>(rig.get());
}

void ZKRLightRigLoader::report(ZKUResourceName const& name, char const* what) const
{
    ZKString text;
    // The resource name is in wide characters and is converted first, since the message is
    // formatted with a narrow %s.
    text.convert(name.getStr().c_str());
    ZKString message;
    message.printf("Light rig \"%s\": %s.", text.c_str(), what);
    mErrors.report(message.c_str());
}
