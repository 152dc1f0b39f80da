#pragma once
#include <cstddef>

class IZKErrorHandler;
class hkbCharacterData;
class hkbProjectData;

// Reads the small text files around behaviour graphs (docs/behaviour-format.md): a project names
// its character files and behaviour files; a character file names its rig and its wrist bones. The
// files are outside input: any fault gives null and one report naming the file and the line.
class ZKHavokDataFileReader
{
public:
    static constexpr int kVersion = 1;
    static constexpr int kMaxEntries = 256;

    // A new project (one reference for the caller), or null.
    static hkbProjectData* readProject(char const* text, std::size_t size, char const* fileName,
                                       IZKErrorHandler& errors);
    // A new character data (one reference for the caller), or null.
    static hkbCharacterData* readCharacter(char const* text, std::size_t size, char const* fileName,
                                           IZKErrorHandler& errors);
};
