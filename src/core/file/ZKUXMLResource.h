#pragma once
#include "core/file/ZKUResource.h"
#include "core/xml/ZKUXMLDocument.h"

class IZKUSynchronousFile;

// A parsed XML file as a loadable resource.
class ZKUXMLResource : public ZKUResource
{
public:
    static constexpr ZKUResourceType getStaticResourceType() { return kResourceTypeXml; }

    explicit ZKUXMLResource(ZKUResourceName const& name) : ZKUResource(name, kResourceTypeXml) {}

    // Parses the whole file into the document, named after the resource. True when the file was
    // read whole and parsed: a partial tree is no resource.
    bool read(IZKUSynchronousFile& file);

    ZKUXMLDocument& getDocument() { return mDocument; }
    ZKUXMLDocument const& getDocument() const { return mDocument; }

private:
    ZKUXMLDocument mDocument;
};
