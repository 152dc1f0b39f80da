#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/gui/screens/QXGUIListenerBase.h"
#include "game/gui/screens/QXGUITransitionTypes.h"
#include "game/setting/QXStoryStarter.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUIManager;
class QXGUIStateMachine;
class QXTutorialShown;
class QXViewingPenData;

// The "TutorialHub" layout, and the detour before the first play in an exhibit: activated in the
// check context it goes straight into the exhibit once the tutorial was seen, else shows the hint
// screen; activated from the hint screen it loads the tutorial hub. The tutorial movie closes its
// own layout and reports "TutorialHubExited"; leaving stops the tutorial's music.
class QXGUITutorialHubListener final : public QXGUIListenerBase
{
public:
    QXGUITutorialHubListener(IZKUMessageHandler& bus, IZKGUIManager& gui, QXGUIStateMachine& flow,
                             QXViewingPenData const& pen, QXTutorialShown& tutorialShown);

    void processMessage(ZKUMessage const& message) override;
    void handleActivate() override;
    void handleDeactivate() override;

private:
    void handleEvent(QXGUITransitionEvents::QXGUITransitionEventTypesEnum event);
    void playTutorialOnFirstVisit();
    void send(char const* function, ZKPropertyType type, int value);

    IZKGUIManager& mGUI;
    QXGUIStateMachine& mFlow;
    QXViewingPenData const& mPen;
    QXTutorialShown& mTutorialShown;
    QXStoryStarter mStories;
    ZKURefCountedPtr<IZKPropertyMap> mStopMusic;
};
