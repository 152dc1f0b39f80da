// Reads the bytes as a behaviour project and as a character file; each reader refuses the other's
// root element.
#include "animation/behaviour/ZKHavokDataFileReader.h"
#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbProjectData.h"
#include "support/RecordingErrorHandler.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    RecordingErrorHandler errors;
    char const* const text = reinterpret_cast<char const*>(data);
    if (hkbProjectData* const project = ZKHavokDataFileReader::readProject(text, size, "fuzz", errors))
    {
        project->removeReference();
    }
    if (hkbCharacterData* const character = ZKHavokDataFileReader::readCharacter(text, size, "fuzz", errors))
    {
        character->removeReference();
    }
    return 0;
}
