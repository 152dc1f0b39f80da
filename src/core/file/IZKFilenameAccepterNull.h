#pragma once
#include "core/file/IZKFilenameAccepter.h"

// Accepts every name: the console build expects uncached loads.
class IZKFilenameAccepterNull : public IZKFilenameAccepter
{
public:
    bool filenameAccepted(char16_t const*) override { return true; }
};
