#pragma once

class ZKUBinaryPropertyLoaderManager;

// Registers the raw-data loaders of "int", "unicodestring" and "unicodestringtoken".
class ZKBasicTypesLoaderRegistrarBinary
{
public:
    explicit ZKBasicTypesLoaderRegistrarBinary(ZKUBinaryPropertyLoaderManager& loaders);
};
