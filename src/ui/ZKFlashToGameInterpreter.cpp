/*
 * Answers the calls that Flash movies make to the game. Callback() finds the layout that owns the
 * calling view, then picks an action by method name: send a message described in XML, return a
 * value from the layout's data, or start or complete closing. Calls with an unknown name or too
 * few arguments for a message are ignored without a report. Closing is not carried out inside the
 * call; it is left to a flag or a queued message.
 */
#include "ui/ZKFlashToGameInterpreter.h"

#include "console/OS.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessageSendFromFile.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "flashkit/GFxMovieView.h"
#include "flashkit/GFxValue.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <cstring>
#include <string>

ZKFlashToGameInterpreter::ZKFlashToGameInterpreter(IZKGUIManager& manager, IZKUMessageHandler& handler)
    : mManager(manager), mHandler(handler)
{
}

// The returned node belongs to the document, so the document has to outlive its use. Text that
// does not parse, or that holds no element, is reported; an argument that is not a narrow string
// gives null silently.
ZKUXMLNode const* ZKFlashToGameInterpreter::parseMessage(ZKUXMLDocument& document, GFxValue const& text)
{
    if (!text.IsString())
    {
        return nullptr;
    }
    if (document.loadData(text.GetString()))
    {
        // The root need not be the first child: other kinds of node before it are stepped over.
        for (ZKUXMLNode const* node = document.getFirstChild(); node != nullptr; node = node->getNextSibling())
        {
            if (node->getType() == ZKUXMLNode::ELEMENT)
            {
                return node;
            }
        }
    }
    OSReport("A movie sent a game message that is not well-formed XML; nothing is sent.\n");
    return nullptr;
}

void ZKFlashToGameInterpreter::Callback(GFxMovieView* movie, char const* method, GFxValue const* args,
                                        unsigned int count)
{
    IZKGUILayout* const layout = movie != nullptr ? mManager.findUILayoutByInternalData(movie) : nullptr;
    // Declared outside the branches because the nodes from parseMessage() point into it until the
    // message has been sent.
    ZKUXMLDocument document;
    if (std::strcmp(method, "sendGameMessage") == 0 && count >= 1)
    {
        if (ZKUXMLNode const* const root = parseMessage(document, args[0]))
        {
            ZKUMessageSendFromFile::enqueueMessageFromNode(*root);
        }
    }
    else if (std::strcmp(method, "sendDirectedGameMessage") == 0 && count >= 2 && args[1].IsNumber())
    {
        if (ZKUXMLNode const* const root = parseMessage(document, args[0]))
        {
            // The movie's number is a double and the cast drops the fraction, so 7.9 addresses
            // target 7.
            unsigned int const target = static_cast<unsigned int>(args[1].GetNumber());
            ZKUMessageSendFromFile::sendDirectedMessageFromNode(*root, target);
        }
    }
    else if (std::strcmp(method, "SendGameMessageWithPropertyData") == 0 && count >= 2 && layout != nullptr &&
             layout->getLayoutData() != nullptr)
    {
        if (ZKUXMLNode const* const root = parseMessage(document, args[0]))
        {
            ZKUMessageSendFromFile::enqueuePropertyMapMessageFromNodeWithData(*root, layout->getLayoutData());
        }
    }
    else if (std::strcmp(method, "getGameData") == 0 && movie != nullptr)
    {
        // A return value is set even with fewer than two arguments, so the movie gets an undefined
        // value, not the result of an earlier call.
        movie->SetExternalInterfaceRetVal(count >= 2 ? readGameData(layout, args[0], args[1]) : GFxValue());
    }
    else if (std::strcmp(method, "closeMe") == 0)
    {
        closeMe(layout);
    }
    else if (std::strcmp(method, "sendCloseMeRequest") == 0)
    {
        sendCloseMeRequest(layout);
    }
}

GFxValue ZKFlashToGameInterpreter::readGameData(IZKGUILayout const* layout, GFxValue const& key,
                                                GFxValue const& typeName)
{
    // The const_cast is needed because getLayoutData() is called on a non-const layout; the data
    // is only read here.
    IZKPropertyMap const* const data =
        layout != nullptr ? const_cast<IZKGUILayout*>(layout)->getLayoutData() : nullptr;
    // Key and type name may be narrow or wide strings. Other kinds become empty text and lead to
    // the undefined result below.
    std::string const keyText = key.IsString() || key.IsStringW() ? key.ToText() : std::string();
    std::string const type = typeName.IsString() || typeName.IsStringW() ? typeName.ToText() : std::string();
    if (data == nullptr || keyText.empty() || type.empty())
    {
        return GFxValue();
    }
    ZKPropertyValue const& stored = (*data)[ZKPropertyKey(ZKStringToken(keyText.c_str()))];
    // The movie must name the type under which the value is stored, as nothing is converted
    // between kinds: a key holding an int has to be asked for as "int", not "float". A mismatch or
    // an unknown type name gives undefined.
    if (type == "bool")
    {
        bool const* const value = stored.tryGet<bool>();
        return value != nullptr ? GFxValue(*value) : GFxValue();
    }
    if (type == "int")
    {
        int const* const value = stored.tryGet<int>();
        // Numbers go to the movie as double, which holds every 32-bit int and unsigned int
        // exactly.
        return value != nullptr ? GFxValue(static_cast<double>(*value)) : GFxValue();
    }
    if (type == "unsigned int")
    {
        unsigned int const* const value = stored.tryGet<unsigned int>();
        return value != nullptr ? GFxValue(static_cast<double>(*value)) : GFxValue();
    }
    if (type == "float")
    {
        float const* const value = stored.tryGet<float>();
        return value != nullptr ? GFxValue(static_cast<double>(*value)) : GFxValue();
    }
    if (type == "string")
    {
        // "string" looks for a ZKUnicodeString; a value stored as ZKString is not tried.
        ZKUnicodeString const* const value = stored.tryGet<ZKUnicodeString>();
        return value != nullptr ? GFxValue(value->c_str()) : GFxValue();
    }
    return GFxValue();
}

void ZKFlashToGameInterpreter::closeMe(IZKGUILayout* layout) const
{
    // The cast gives null both for a missing layout and for one of another type. Setting the flag
    // is enough: the layout closes in updateLogic(), after this call from the running movie has
    // returned, and only if a stop was requested.
    if (auto* const flash = dynamic_cast<ZKFlashMovieLayout*>(layout))
    {
        flash->setReadyToClose();
    }
}

void ZKFlashToGameInterpreter::sendCloseMeRequest(IZKGUILayout const* layout) const
{
    // Unlike closeMe(), this works for a layout of any type and needs no earlier stop request. The
    // message identifies the layout by name and is queued, so the movie's call returns first.
    if (layout != nullptr)
    {
        mHandler.enqueueMessage(new (ZKUMessage::kAllocBucketMessages)
                                    ZKGUIMessage(ZKUIMessageVals::CloseGUI, layout->getName()));
    }
}
