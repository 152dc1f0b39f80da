#pragma once
#include "input/IALStringToGamePadButtonConverter.h"

class IZKUMessageFactory;
class IZKUResourceManager;
class ZKUKeyToMessageMap;
class ZKUResourceName;
class ZKUXMLNode;

// Fills a button map from XML: under the root, one element per mapping naming remote buttons in
// "key" and/or "button"; under each, one element per message in the message factory's form.
class ZKUKeyToMessageMapXMLLoader
{
public:
    // No button: one past the highest button the converter gives.
    static constexpr unsigned int kNoButton = 290;

    ZKUKeyToMessageMapXMLLoader(IZKUResourceManager& resources, IZKUMessageFactory& factory)
        : mResources(resources), mFactory(factory)
    {
    }

    // A file that cannot be loaded, or has no root element, leaves map unchanged; false when there
    // is no such XML resource.
    bool fillKeyMap(ZKUKeyToMessageMap& map, ZKUResourceName const& name);
    // Mappings without a button contribute nothing; messages of unknown types are skipped. With
    // both buttons, the two share each message.
    void fillKeyMap(ZKUKeyToMessageMap& map, ZKUXMLNode const& root);

private:
    unsigned int readButton(ZKUXMLNode const& mapping, ZKStringToken const& attribute) const;

    IZKUResourceManager& mResources;
    IALStringToGamePadButtonConverter mButtons;
    IZKUMessageFactory& mFactory;
};
