#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;
class IZKPropertyMap;

// The "MagicMoments" layout over the scene while a magic moment runs: opened on
// "ActivateMagicMomentScreen" and told the animal's GUID (its "SecondEntity"), closed on
// "CloseMagicMomentScreen". A second activation while it is open only sends the animal again.
class QXGUIMagicMomentsListener final : public ZKUListener
{
public:
    QXGUIMagicMomentsListener(IZKUMessageHandler& bus, IZKGUIManager& gui);

    void processMessage(ZKUMessage const& message) override;

private:
    void open(IZKPropertyMap const& request);

    IZKGUILayout* mpLayout;
    ZKURefCountedPtr<IZKPropertyVector> mAnimal;
};
