/*
 * Listens for clicks on the tool well and looks up the clicked tool's identifier in a table filled
 * once by the constructor. A tool that is found leads to two messages on the same bus: one sets
 * the player's input mode, the next plays a sound. Anything that fails a check on the way is
 * dropped without either message.
 */
#include "game/tools/QXCursorToolWellSwitcher.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXCursorToolWellSwitcher::QXCursorToolWellSwitcher(IZKUMessageHandler& bus)
    : ZKUListener(bus), mMap(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(13)))
{
    // The names must match the tool identifiers that the click messages carry; a tool missing here
    // is ignored when clicked.
    static constexpr std::pair<char const*, int> kTools[] = {
        {"Hand", ZKIM_GENERAL},
        {"Brush", ZKIM_GROOM},
        {"Soapy_Brush", ZKIM_SOAPYBRUSH},
        {"Muddy_Hand", ZKIM_MUDDYHAND},
        {"Hose", ZKIM_HOSE},
        {"Shovel", ZKIM_BUILD},
        {"Bubbles", ZKIM_BUBBLES},
        {"Animal_Caller", ZKIM_ANIMALCALLER},
        {"Animal_Repellent", ZKIM_ANIMALREPELLENT},
        {"Sleep_Tool", ZKIM_ANIMALSLEEPTOOL},
        {"Bottle", ZKIM_BOTTLE},
        {"Delete", ZKIM_DELETE},
        {"Camera", ZKIM_PHOTO},
        {"PoopVac", ZKIM_POOPVAC},
        {"Treasure_Finder", ZKIM_TREASUREFINDER},
        {"Medical_Scanner", ZKIM_MEDICALSCANNER},
        {"Smoke_Canister", ZKIM_SMOKECANISTER},
    };
    for (auto const& [name, mode] : kTools)
    {
        mTools.emplace(ZKIdentifier(ZKStringToken(name)), mode);
    }
    bus.subscribeToMessage(QXMessageTypes::ToolWellCursorClicked, this);
}

void QXCursorToolWellSwitcher::processMessage(ZKUMessage const& message)
{
    // The second test guards the static_cast below, which does not check the message's real type.
    if (message.getTypeId() != QXMessageTypes::ToolWellCursorClicked || !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (map)
    {
        // A message without a player yields -1, which the handler turns away; player 0 is valid.
        handleToolWellCursorSwitch(map->getInt(kPlayerIDToken, -1),
                                   map->getPropertyConst<ZKIdentifier>(kToolIDToken, ZKIdentifier()));
    }
}

void QXCursorToolWellSwitcher::handleToolWellCursorSwitch(int player, ZKIdentifier const& toolId)
{
    static ZKIdentifier const shovel(ZKStringToken("Shovel"));
    static ZKStringToken const selectTool("Play_Tool_UI_SelectTool");
    static ZKStringToken const selectBuildTool("Play_Tool_UI_SelectBuildTool");
    auto const tool = mTools.find(toolId);
    // A tool without a mode (or a click without a player) would switch nobody on purpose: no click.
    if (tool == mTools.end() || player < 0 || !mMap)
    {
        return;
    }
    // Both properties are overwritten at each click, so nothing of the last click remains in the
    // reused map. A click on "Shovel" by player 0 sends player 0 with ZKIM_BUILD, then the build
    // tool's sound.
    mMap->setProperty(kPlayerIDToken, player, static_cast<eAllocBucket>(4));
    mMap->setProperty(kInputModeToken, tool->second, static_cast<eAllocBucket>(4));
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mMap));
    getMessageHandler().dispatchMessage(
        ZKUStringTokenMessage(ZKUMsg::PlayUISound, toolId == shovel ? selectBuildTool : selectTool));
}
