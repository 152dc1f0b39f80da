/*
 * Declares a saver that passes an operator's description on to the map saver.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "CountChangedOperator": the operator's description as the children.
class ZKPropertySaverXMLCountChangedPropertyMapOperator : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLCountChangedPropertyMapOperator(ZKPropertyMapSaverXML& saver) : mSaver(saver)
    {
    }

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    // Held by reference, so the map saver must outlive this object.
    ZKPropertyMapSaverXML& mSaver;
};
