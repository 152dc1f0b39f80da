/*
 * Gives GUI tests a message bus setup they can check, and builds the property maps a GUI manager
 * reads. The message types have to be numbered before a log subscribes with them, and a log has to
 * be gone before they are reset to 0. The log turns arriving messages into short texts, so a test
 * can compare a whole sequence at once. The map builders nest small maps and vectors: a layout
 * file holds a general map and a flash map, and a configuration holds a vector of name and file
 * entries.
 */
#pragma once
// The bus types of the GUI messages and the pause messages, a bus that notes them, and layout files
// built in tests.
#include "core/message/IZKUMessageHandler.h"
#include "core/platform/SALWii.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMsg.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <string>
#include <vector>

// Bucket handed to the property calls in these helpers and in the tests that build their own maps.
constexpr eAllocBucket kGUITestBucket = static_cast<eAllocBucket>(4);

// Gives the GUI and pause messages their types while alive.
struct GUITestMessageTypes
{
    // Numbers the ten types in the order of the list in all(), so CloseGUI becomes 10000, OpenGUI
    // 10001 and UnPause 10009. Distinct values matter because the log below tells messages apart
    // by comparing type ids.
    GUITestMessageTypes()
    {
        unsigned int id = 10000;
        for (unsigned int* type : all())
        {
            *type = id++;
        }
    }
    // Puts the types back to 0, so declare this before anything that still uses them while being
    // destroyed; members are destroyed in reverse order.
    ~GUITestMessageTypes()
    {
        for (unsigned int* type : all())
        {
            *type = 0;
        }
    }
    // Constructor and destructor both walk this list, so a type added here is numbered and reset
    // together with the others.
    static std::vector<unsigned int*> all()
    {
        return {&ZKUIMessageVals::CloseGUI,          &ZKUIMessageVals::OpenGUI,       &ZKUIMessageVals::SetGUIData,
                &ZKUIMessageVals::ActivateModalUI,   &ZKUIMessageVals::DeactivateModalUI,
                &ZKUIMessageVals::ForceGUIAction,    &ZKUIMessageVals::ForceModalGUIAction,
                &ZKUIMessageVals::ToggleDrawingGUI,  &ZKUMsg::Pause,                  &ZKUMsg::UnPause};
    }
};

// The system layer the engine's text conversions go through, while alive.
struct GUITestSAL
{
    GUITestSAL() { SAL::setInstance(&sal); }
    // The destructor body runs before the member is destroyed, so the instance is cleared while
    // sal still exists.
    ~GUITestSAL() { SAL::setInstance(nullptr); }
    SALWii sal;
};

// Names the modal, pause and close messages in the order they arrive.
class GUITestMessageLog : public ZKUListener
{
public:
    // Reads the type values at this moment, so a GUITestMessageTypes must already be alive;
    // otherwise the five subscriptions would be made with unset types.
    explicit GUITestMessageLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int type : {ZKUIMessageVals::ActivateModalUI, ZKUIMessageVals::DeactivateModalUI, ZKUMsg::Pause,
                                  ZKUMsg::UnPause, ZKUIMessageVals::CloseGUI})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    // The list must match the one in the constructor, or the bus would keep a pointer to a
    // destroyed log. The bus must outlive the log, since it is called here.
    ~GUITestMessageLog() override
    {
        for (unsigned int type : {ZKUIMessageVals::ActivateModalUI, ZKUIMessageVals::DeactivateModalUI, ZKUMsg::Pause,
                                  ZKUMsg::UnPause, ZKUIMessageVals::CloseGUI})
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
    }
    // Stores one text per message. The four modal and pause types are matched by id first; what is
    // left and is a ZKGUIMessage is written as a close with its layout name, such as "Close
    // Dialog".
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        // The cast gives null for a message of another class, and the last branch then writes "?"
        // instead of reading a layout name.
        auto const* const gui = dynamic_cast<ZKGUIMessage const*>(&message);
        entries.push_back(type == ZKUIMessageVals::ActivateModalUI     ? "Activate"
                          : type == ZKUIMessageVals::DeactivateModalUI ? "Deactivate"
                          : type == ZKUMsg::Pause                      ? "Pause"
                          : type == ZKUMsg::UnPause                    ? "UnPause"
                          : gui != nullptr ? std::string("Close ") + gui->getGUILayoutName().getStr().c_str()
                                           : "?");
    }
    std::vector<std::string> entries;
};

inline ZKURefCountedPtr<IZKPropertyMap> guiTestMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kGUITestBucket));
}

// An aggregate, so tests can name just the leading values: {5.0f, true, true} means depth 5, modal
// and pausing, with the other three left false.
struct GUITestLayoutKeys
{
    float depth = 0.0f;
    bool modal = false;
    bool pauses = false;
    bool fullScreen = false;
    bool overModal = false;
    bool exclusive = false;
};

// A layout file of the given type with the general keys (and, for "flash", the movie).
inline ZKURefCountedPtr<IZKPropertyMap> guiTestLayoutFile(char const* type, GUITestLayoutKeys const& keys,
                                                          char const* movie = "")
{
    ZKURefCountedPtr<IZKPropertyMap> const file = guiTestMap();
    ZKURefCountedPtr<IZKPropertyMap> const general = guiTestMap();
    general->setProperty(kGUIZDepthToken, keys.depth, kGUITestBucket);
    general->setProperty(kGUIModalToken, keys.modal, kGUITestBucket);
    general->setProperty(kGUIPauseGameToken, keys.pauses, kGUITestBucket);
    general->setProperty(kGUIFullScreenToken, keys.fullScreen, kGUITestBucket);
    general->setProperty(kGUIUpdateOverModalToken, keys.overModal, kGUITestBucket);
    general->setProperty(kGUIExclusiveDisplayToken, keys.exclusive, kGUITestBucket);
    file->setProperty(kGUILayoutTypeToken, ZKStringToken(type), kGUITestBucket);
    file->setProperty(kGUIGeneralDataToken, general, kGUITestBucket);
    // The flash map is added whatever the type is; without a movie argument it holds an empty file
    // name.
    ZKURefCountedPtr<IZKPropertyMap> const flash = guiTestMap();
    flash->setProperty(kGUIMovieFileNameToken, ZKStringToken(movie), kGUITestBucket);
    file->setProperty(kGUIFlashDataToken, flash, kGUITestBucket);
    return file;
}

// A manager configuration naming (GUI name, file) pairs; an empty name or file leaves that key out.
inline ZKURefCountedPtr<IZKPropertyMap> guiTestManagerConfig(std::vector<std::pair<char const*, char16_t const*>> const& files)
{
    ZKURefCountedPtr<IZKPropertyMap> const config = guiTestMap();
    ZKURefCountedPtr<IZKPropertyVector> const mapping(new ZKPropertyVector());
    // The entries keep the order of the pairs, and duplicates are kept as separate entries.
    for (auto const& [name, file] : files)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = guiTestMap();
        // Leaving the key out differs from storing an empty name: a reader then finds no property
        // at all.
        if (*name != '\0')
        {
            entry->setProperty(kGUINameToken, ZKStringToken(name), kGUITestBucket);
        }
        if (*file != u'\0')
        {
            entry->setProperty(kGUIFileNameToken, ZKUnicodeString(file), kGUITestBucket);
        }
        mapping->addProperty(kPropertyType_propertymap,
                             ZKPropertyValueFactory::private_create_calledFromMacro(kGUITestBucket, entry));
    }
    config->setProperty(kGUILayoutFileMappingToken, mapping, kGUITestBucket);
    return config;
}
