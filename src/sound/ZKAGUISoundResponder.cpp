/*
 * Turns GUI action messages into 2-D sounds through a table sorted by action. The constructor
 * subscribes and fills the table from the configuration; processMessage then looks each action up
 * with the same binary search that placed the rows. The table must therefore stay sorted by
 * ZKIdentifier's less-than.
 */
#include "sound/ZKAGUISoundResponder.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKUResourceManager.h"
#include "sound/IZKSoundManager.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>

ZKAGUISoundResponder::ZKAGUISoundResponder(IZKUMessageHandler& bus, IZKSoundManager& sound,
                                           IZKUResourceManager& resources)
    : ZKUListener(bus), mSound(sound)
{
    bus.subscribeToMessage(ZKUIMessageVals::GUIActionSoundResponse, this);
    ZKURefCountedConstPtr<IZKPropertyMap> const data = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Config/UI/GUISoundResponseConfig.xml"), true, IZKPropertyMap::getStaticResourceType());
    if (data)
    {
        initializeFromData(*data);
    }
}

void ZKAGUISoundResponder::initializeFromData(IZKPropertyMap const& data)
{
    auto const* const list = data.getPropertyPointerConst<ZKURefCountedPtr<IZKPropertyVector>>(
        kGUIActionSoundResponseListToken);
    // Two cases end here: the property is absent, or it is present but holds a null vector.
    if (list == nullptr || list->get() == nullptr)
    {
        return;
    }
    for (unsigned long i = 0; i < (*list)->size(); ++i)
    {
        ZKPropertyValue const* const element = (*list)->at(i);
        auto const* const row =
            element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (row == nullptr || row->get() == nullptr)
        {
            continue;
        }
        // A row without an action is kept under the default identifier, which is also what a
        // message without an action looks up.
        ZKIdentifier const action = (*row)->getPropertyConst<ZKIdentifier>(kGUISoundActionToken, ZKIdentifier());
        ZKStringToken const sound = (*row)->getStringToken(kSoundNameToken, ZKStringToken());
        // Searched anew for each row, since an insert invalidates earlier iterators. Inserting at
        // the lower bound keeps the order: with actions 10 and 30 in the table, 20 goes in front
        // of 30.
        auto const at = lowerBound(action);
        if (at != mActionSounds.end() && at->first == action)
        {
            // An empty name overwrites too, so a later row can silence an action.
            at->second = sound;
        }
        else
        {
            mActionSounds.insert(at, Entry(action, sound));
        }
    }
}

void ZKAGUISoundResponder::processMessage(ZKUMessage const& message)
{
    // The message type is not compared; any message that carries a property map is looked up.
    auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (carrier == nullptr || !carrier->getVal())
    {
        return;
    }
    ZKIdentifier const action =
        carrier->getVal()->getPropertyConst<ZKIdentifier>(kGUISoundActionToken, ZKIdentifier());
    auto const at = lowerBound(action);
    // The lower bound may be the next greater action, so equality has to be tested as well as the
    // end.
    if (at != mActionSounds.end() && at->first == action && !at->second.getStr().empty())
    {
        mSound.play2DSound(at->second, true);
    }
}

ZKAGUISoundResponder::Table::iterator ZKAGUISoundResponder::lowerBound(ZKIdentifier const& action)
{
    return std::lower_bound(mActionSounds.begin(), mActionSounds.end(), action,
                            [](Entry const& entry, ZKIdentifier const& key) { return entry.first < key; });
}
