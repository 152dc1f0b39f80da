#pragma once

// Decides whether a file the directory drive opens was expected there; a refusal is reported, not
// enforced.
class IZKFilenameAccepter
{
public:
    virtual ~IZKFilenameAccepter() = default;
    // path: the full path with "/" separators.
    virtual bool filenameAccepted(char16_t const* path) = 0;
};
