/*
 * Answers two bus messages by driving one layout, which is looked up by name at construction and
 * may be null. Activation opens the layout and lets the rank updater fill it. A hint request
 * follows a chain from instance name to instance data, setting and hint file, and ends quietly at
 * the first missing link. The chosen loc id becomes text in a one-element argument vector that is
 * reused for each hint. The saving notice reaches the same layout through a small adapter.
 */
#include "game/gui/screens/QXGUILoadingScreenListener.h"

#include "core/math/IZKURandom.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKIdentifier.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXNamedMapLoader.h"
#include "game/gui/screens/QXScreenArguments.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKUResourceManager.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKUILocIDBuilder.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <vector>

namespace
{
ZKStringToken const& loadingScreenName()
{
    static ZKStringToken const sName("LoadingScreen");
    return sName;
}

// The result is a borrowed pointer that takes no reference, so it is valid only while the value
// lives. A null value, another type and an empty pointer all give null.
IZKPropertyVector const* vectorOf(ZKPropertyValue const* value)
{
    auto const* const vector = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
    return vector != nullptr ? vector->get() : nullptr;
}

// A value under "HintList" is a group of loc ids, or a vector of such groups (a data file holds each
// key once). Empty groups are left out.
void addGroups(IZKPropertyVector const* value, std::vector<IZKPropertyVector const*>& groups)
{
    if (value == nullptr || value->size() == 0)
    {
        return;
    }
    // The first element decides the shape of the whole value. [A, B] is pushed as one group, while
    // [[A, B], [], [C]] yields two, [A, B] and [C].
    if (vectorOf(value->at(0)) == nullptr)
    {
        groups.push_back(value);
        return;
    }
    for (unsigned long i = 0; i < value->size(); ++i)
    {
        IZKPropertyVector const* const group = vectorOf(value->at(i));
        // Empty groups must be dropped here because pickHint draws an index from a group's size
        // without checking it again.
        if (group != nullptr && group->size() > 0)
        {
            groups.push_back(group);
        }
    }
}
} // namespace

// The layout pointer feeds the saving adapter, and the adapter feeds the saving message. Members
// are initialised in declaration order, so those three must stay declared in that order.
QXGUILoadingScreenListener::QXGUILoadingScreenListener(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                       IZKUResourceManager& resources,
                                                       IZKInstanceDataManager& instances, IZKURandom const& random,
                                                       QXGUIRankUpdater& ranks)
    : ZKUListener(bus), mResources(resources), mInstances(instances), mRandom(random), mRanks(ranks),
      mpLayout(gui.findUILayoutByName(loadingScreenName())),
      mHint(QXScreenArguments::make({kPropertyType_unicodestring})), mSavingNoticeLayout(mpLayout),
      mSavingMessage(bus, mSavingNoticeLayout)
{
    bus.subscribeToMessage(QXMessageTypes::ActivateLoadingScreen, this);
    bus.subscribeToMessage(QXMessageTypes::ShowLoadingHint, this);
}

void QXGUILoadingScreenListener::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::ActivateLoadingScreen)
    {
        handleActivate();
    }
    else if (message.getTypeId() == QXMessageTypes::ShowLoadingHint)
    {
        auto const* const carrier = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        if (carrier != nullptr && carrier->getVal())
        {
            handleShowLoadingHint(*carrier->getVal());
        }
    }
}

void QXGUILoadingScreenListener::handleActivate()
{
    // The open message goes out even when the layout was not found; only the direct calls below
    // need the pointer.
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, loadingScreenName()));
    if (mpLayout != nullptr)
    {
        mRanks.sendAnimalLayoutData(*mpLayout, ZKUnicodeString());
        mpLayout->sendCommand("updateUI", nullptr);
    }
}

void QXGUILoadingScreenListener::handleShowLoadingHint(IZKPropertyMap const& request)
{
    ZKStringToken const instance = request.getStringToken(kInstanceNameToken, ZKStringToken());
    ZKURefCountedConstPtr<IZKPropertyMap> const instanceData = mInstances.getSettingInstanceData(ZKIdentifier(instance));
    ZKURefCountedConstPtr<IZKPropertyMap> const setting =
        instanceData ? QXNamedMapLoader::load(mResources, (*instanceData)[kSettingToken]) : nullptr;
    ZKURefCountedConstPtr<IZKPropertyMap> const hints =
        setting ? QXNamedMapLoader::load(mResources, (*setting)[kLoadingHintResourceToken]) : nullptr;
    ZKStringToken hint;
    // The order matters: the hint map must be tested before it is dereferenced, and pickHint comes
    // last so that no random number is drawn when nothing could be shown.
    if (!hints || mpLayout == nullptr || !mHint || !pickHint(*hints, hint))
    {
        return;
    }
    ZKUILocIDBuilder::buildUIStringForLocID(hint, mHint->at(0)->get<ZKUnicodeString>());
    mpLayout->sendCommand("displayLoadMessage", &mHint);
    mpLayout->sendCommand("updateUI", nullptr);
}


bool QXGUILoadingScreenListener::pickHint(IZKPropertyMap const& hints, ZKStringToken& out)
{
    // This list and the local one hold pointers into the hint map, which the caller keeps
    // referenced during the call. Clearing drops those left from an earlier file.
    mGroups.clear();
    hints.getProperties(kHintListToken, mGroups);
    std::vector<IZKPropertyVector const*> groups;
    for (ZKPropertyValue const* value : mGroups)
    {
        addGroups(vectorOf(value), groups);
    }
    if (groups.empty())
    {
        return false;
    }
    // The size is the upper bound and the result is used unchecked, so the generator must exclude
    // that bound: three groups need 0, 1 or 2. With even draws, a lone entry beside a group of
    // four comes up half the time, and each of the four one time in eight.
    IZKPropertyVector const& group = *groups[mRandom.getRandomInteger(0, static_cast<int>(groups.size()))];
    ZKPropertyValue const* const entry =
        group.at(static_cast<unsigned long>(mRandom.getRandomInteger(0, static_cast<int>(group.size()))));
    // An entry that cannot be read as a token ends the attempt without a second draw, so false can
    // also come from a filled group.
    if (entry == nullptr || !entry->readsAs<ZKStringToken>())
    {
        return false;
    }
    out = entry->get<ZKStringToken>();
    return true;
}

bool QXGUILoadingScreenListener::SavingNoticeLayout::isOpen() const
{
    return mpLayout != nullptr && mpLayout->isOpen();
}

void QXGUILoadingScreenListener::SavingNoticeLayout::sendCommand(char const* name,
                                                                 ZKURefCountedPtr<IZKPropertyVector> const* arguments)
{
    if (mpLayout != nullptr)
    {
        mpLayout->sendCommand(name, arguments);
    }
}
