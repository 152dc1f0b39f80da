#pragma once

class ZKPropertyMapSaverXML;

// Replaces the XML savers of "int", "unicodestring" and "unicodestringtoken" by raw-data savers.
class ZKBasicTypesSaverRegistrarBinaryAsXML
{
public:
    explicit ZKBasicTypesSaverRegistrarBinaryAsXML(ZKPropertyMapSaverXML& saver);
};
