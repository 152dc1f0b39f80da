#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "game/setting/QXSavingGameMessageUpdater.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKInstanceDataManager;
class IZKUResourceManager;
class IZKURandom;
class QXGUIRankUpdater;
class ZKStringToken;

// The "LoadingScreen" layout: opened on "ActivateLoadingScreen" with the family banner's data
// (closing it is the business of whoever knows the load is over), and on "ShowLoadingHint" shows one hint picked at random from the
// "HintList" groups of the file the instance's setting names under "LoadingHintResource" (each
// value a group of loc ids, or a vector of groups). Each pick is among the non-empty groups and then among the group's entries; with none there is no hint, as
// with every other missing link. It also carries the saving notice.
class QXGUILoadingScreenListener final : public ZKUListener
{
public:
    QXGUILoadingScreenListener(IZKUMessageHandler& bus, IZKGUIManager& gui, IZKUResourceManager& resources,
                               IZKInstanceDataManager& instances, IZKURandom const& random, QXGUIRankUpdater& ranks);

    void processMessage(ZKUMessage const& message) override;

private:
    // The layout as the saving notice sees it: closed while missing.
    class SavingNoticeLayout final : public QXSavingGameMessageUpdater::Layout
    {
    public:
        explicit SavingNoticeLayout(IZKGUILayout* layout) : mpLayout(layout) {}
        bool isOpen() const override;
        void sendCommand(char const* name, ZKURefCountedPtr<IZKPropertyVector> const* arguments) override;

    private:
        IZKGUILayout* mpLayout;
    };

    void handleActivate();
    void handleShowLoadingHint(IZKPropertyMap const& request);
    // False when no group holds an entry.
    bool pickHint(IZKPropertyMap const& hints, ZKStringToken& out);

    IZKUResourceManager& mResources;
    IZKInstanceDataManager& mInstances;
    IZKURandom const& mRandom;
    QXGUIRankUpdater& mRanks;
    IZKGUILayout* mpLayout;
    ZKURefCountedPtr<IZKPropertyVector> mHint;
    SavingNoticeLayout mSavingNoticeLayout;
    QXSavingGameMessageUpdater mSavingMessage;
    IZKPropertyMap::PropertyValueList mGroups;
};
