#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "property/value/IZKPropertyVector.h"

class IQXSaveGameIndex;
class IQXSaveGameSlots;
class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;
class IZKInstanceDataManager;
class IZKPropertyMap;
class QXGUIStateMachine;

// The "MainMenu" screen: lists the save slots with their zoos' names, preselects the slot used last
// (once a run), loads the zoo picked ("ZooSelected") or, for an empty slot or one whose zoo does not
// load, starts a new one, erases one ("ZooDeleted") and hands
// over to the zoo hub through the screen flow. A slot index missing or out of range is ignored, so
// a malformed action never erases or loads another slot's zoo.
class QXGUIMainMenuListener final : public QXGUIListenerBase
{
public:
    struct Services
    {
        IZKGUIManager& gui;
        IQXSaveGameIndex& index;
        IQXSaveGameSlots& slots;
        IZKInstanceDataManager& instances;
        QXGUIStateMachine& flow;
        IZKErrorHandler& errors;
    };

    QXGUIMainMenuListener(IZKUMessageHandler& bus, Services const& services);
    ~QXGUIMainMenuListener() override;

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);

private:
    void handleMainMenuGUIAction(IZKPropertyMap const& action);
    // The slot named by "IntValue"; false, with one report line, when it names none.
    bool readSlot(IZKPropertyMap const& action, unsigned int& slot) const;
    void selectZoo(unsigned int slot);
    void deleteZoo(unsigned int slot);
    void send(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* arguments = nullptr);

    Services mServices;
    IZKGUILayout* mpLayout;
    ZKURefCountedPtr<IZKPropertyVector> mSlotContent;
    ZKURefCountedPtr<IZKPropertyVector> mCurrentSlot;
    bool mInitialSlotChosen = false;
};
