#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class IZKErrorHandler;
class IZKPropertySaverBinary;

// Saves a value with a binary saver: its bytes follow the name that the map saver put into the
// raw node. A payload that holds "]]>" would end its CDATA section early: it is refused, reported,
// and the node left empty, so that no value is read back.
class ZKPropertySaverBinaryAsXML : public IZKPropertySaverXML
{
public:
    // Takes saver over.
    ZKPropertySaverBinaryAsXML(IZKPropertySaverBinary* saver, IZKErrorHandler& errorHandler)
        : mpSaver(saver), mErrorHandler(errorHandler)
    {
    }
    ~ZKPropertySaverBinaryAsXML() override;
    ZKPropertySaverBinaryAsXML(ZKPropertySaverBinaryAsXML const&) = delete;
    ZKPropertySaverBinaryAsXML& operator=(ZKPropertySaverBinaryAsXML const&) = delete;

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
    bool isBinary() const override { return true; }

private:
    IZKPropertySaverBinary* mpSaver;
    IZKErrorHandler& mErrorHandler;
};
