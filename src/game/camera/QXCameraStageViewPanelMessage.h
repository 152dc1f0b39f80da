#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

class IZKPropertyMap;
class IZKUMessageHandler;

// The stage-view camera's calls to the tool-well panel: a "ForceGUIAction" GUI message to
// "ToolWellPanel" whose map names the action ("GUIActionToForce") and, when given, its parameters
// ("GUIActionToForceParameters"), dispatched at once.
class QXCameraStageViewPanelMessage
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    static char const* const kPanelName;

    // The action's map; null when no storage could be had.
    static ZKURefCountedPtr<IZKPropertyMap> makeAction(char const* action,
                                                       ZKURefCountedPtr<IZKPropertyVector> const& parameters);
    static void send(IZKUMessageHandler& bus, char const* action, ZKURefCountedPtr<IZKPropertyVector> const& parameters);
    // An empty parameter list.
    static ZKURefCountedPtr<IZKPropertyVector> makeParameters();
    // Appends a value; the value added, or null when no storage could be had.
    template <class T> static ZKPropertyValue* add(IZKPropertyVector& parameters, ZKPropertyType type, T const& value)
    {
        ZKPropertyValue* const created = ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucket, value);
        if (created != nullptr)
        {
            parameters.addProperty(type, created);
        }
        return created;
    }
};
