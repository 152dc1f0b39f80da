/*
 * Holds the character data parsed from one file and passes it on to characters. loadFile has to
 * succeed before setCharacterData can install anything; the destructor gives back the one
 * reference that the reader returned.
 */
#include "animation/behaviour/ZKHavokCharacterDataResource.h"

#include "animation/behaviour/ZKHavokDataFileReader.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbCharacterSetup.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"

#include <vector>

ZKHavokCharacterDataResource::ZKHavokCharacterDataResource(ZKUResourceName const& name)
    : ZKUResource(name, getStaticResourceType())
{
}

ZKHavokCharacterDataResource::~ZKHavokCharacterDataResource()
{
    if (mpData != nullptr)
    {
        mpData->removeReference();
    }
}

bool ZKHavokCharacterDataResource::loadFile(IZKUSynchronousFile& file, IZKErrorHandler& errors)
{
    // Counts from the current position, so a file already partly read gives just its rest.
    unsigned int const size = file.size() - file.tell();
    std::vector<char> text(size);
    if (file.read(text.data(), size) != size)
    {
        return false;
    }
    ZKString name;
    name.convert(getResourceName().getStr().c_str());
    mpData = ZKHavokDataFileReader::readCharacter(text.data(), text.size(), name.c_str(), errors);
    return mpData != nullptr;
}

bool ZKHavokCharacterDataResource::setCharacterData(hkbSimpleCharacter* character) const
{
    // Until loadFile has succeeded mpData is null, and the character is left unchanged.
    if (character == nullptr || mpData == nullptr || character->accessSetup() == nullptr)
    {
        return false;
    }
    character->accessSetup()->setData(mpData);
    return true;
}
