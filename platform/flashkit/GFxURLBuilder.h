#pragma once
#include "flashkit/GFxState.h"

#include <string>

using GFxString = std::string;

// Turns the name of a file a movie or the host asks for into the URL the file opener receives.
class GFxURLBuilder : public GFxState
{
public:
    enum FileUse
    {
        File_Regular = 0,
        File_Import = 1,
        File_ImageImport = 2
    };
    struct LocationInfo
    {
        FileUse Use = File_Regular;
        GFxString FileName;
        GFxString ParentPath;
    };

    GFxURLBuilder() : GFxState(State_URLBuilder) {}
    // The default: the parent path followed by the file name.
    virtual void BuildURL(GFxString* out, LocationInfo const& location);
};
