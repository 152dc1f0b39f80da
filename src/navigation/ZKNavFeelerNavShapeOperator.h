#pragma once
#include "navigation/ZKNavTypes.h"

class ZKNavShape;
class ZKUVector3;
struct ZKNavFeeler;
struct ZKNavRepBridge;

// Finds where a feeler lands among the shapes and makes or reuses the bridge to it.
class ZKNavFeelerNavShapeOperator
{
public:
    // Null when nothing suitable lies below the hook, or only ground that touches the owner.
    static ZKNavRepBridge* attemptBridge(eNavRepBridgeType type, ZKNavFeeler const& feeler, ZKNavShape* owner,
                                         ZKNavList<ZKNavShape*> const& shapes, ZKUVector3 const& landing,
                                         ZKNavList<ZKNavRepBridge*>& owned, eNavRepBridgeResult& result);
    static ZKNavRepBridge* findExistingBridge(ZKNavShape const* from, ZKNavShape const* to,
                                              ZKNavList<ZKNavRepBridge*> const& bridges);
    // Whether the shape could be the feeler's landing place.
    static bool checkShape(ZKNavShape const& shape, ZKNavFeeler const& feeler);
};
