#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKErrorHandler;
class ZKPropertyLoaderXMLPropertyVector;

// "JVRBodyPartTranslationTableSmPtr": each child element of the table is one translation, a map of
// "MinIndex", "MaxIndex", "BodyPart" and "BodyRegion", read in any order; the last of two with one
// range wins. errors hears the rows that lack an entry.
class JVRBodyPartTranslationTableLoaderXML : public IZKPropertyLoaderXML
{
public:
    JVRBodyPartTranslationTableLoaderXML(ZKPropertyLoaderXMLPropertyVector& rows, IZKErrorHandler& errors)
        : mRows(rows), mErrors(errors)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyLoaderXMLPropertyVector& mRows;
    IZKErrorHandler& mErrors;
};
