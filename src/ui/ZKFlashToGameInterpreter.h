#pragma once
#include "flashkit/GFxExternalInterface.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKUMessageHandler;
class ZKUXMLDocument;
class ZKUXMLNode;

// The calls every movie makes to the game: messages described in XML ("sendGameMessage",
// "sendDirectedGameMessage", "SendGameMessageWithPropertyData"), reads of its layout's data
// ("getGameData"), and the close handshake ("closeMe", "sendCloseMeRequest"). Calls of the wrong
// shape, and calls from a movie no layout owns that need the layout, do nothing.
class ZKFlashToGameInterpreter : public GFxExternalInterface
{
public:
    ZKFlashToGameInterpreter(IZKGUIManager& manager, IZKUMessageHandler& handler);
    void Callback(GFxMovieView* movie, char const* method, GFxValue const* args, unsigned int count) override;

    // The value of key in the layout data read as typeName ("bool", "int", "unsigned int", "float",
    // "string"); undefined when missing or stored with another type.
    static GFxValue readGameData(IZKGUILayout const* layout, GFxValue const& key, GFxValue const& typeName);

private:
    // The root element of the message XML in args[0], or null (reported) when it does not parse.
    static ZKUXMLNode const* parseMessage(ZKUXMLDocument& document, GFxValue const& text);
    void closeMe(IZKGUILayout* layout) const;
    void sendCloseMeRequest(IZKGUILayout const* layout) const;

    IZKGUIManager& mManager;
    IZKUMessageHandler& mHandler;
};
