#pragma once
#include "core/file/ZKUResource.h"

class IZKErrorHandler;
class IZKUSynchronousFile;
class hkbCharacterData;
class hkbSimpleCharacter;

// One character file (resource type 18): the rig a character is built on and its wrist bones.
class ZKHavokCharacterDataResource : public ZKUResource
{
public:
    static constexpr ZKUResourceType getStaticResourceType() { return kResourceTypeHavokCharacterData; }

    explicit ZKHavokCharacterDataResource(ZKUResourceName const& name);
    ~ZKHavokCharacterDataResource() override;
    ZKHavokCharacterDataResource(ZKHavokCharacterDataResource const&) = delete;
    ZKHavokCharacterDataResource& operator=(ZKHavokCharacterDataResource const&) = delete;

    // False, after a report, when the file is not a character file.
    bool loadFile(IZKUSynchronousFile& file, IZKErrorHandler& errors);
    // Installs the data in the character's setup; false without data or character.
    bool setCharacterData(hkbSimpleCharacter* character) const;
    hkbCharacterData* getCharacterData() const { return mpData; }
    unsigned int getResourceSize() const override { return 0; }

private:
    hkbCharacterData* mpData = nullptr;
};
