#pragma once

class ZKUTransform;
class hkClass;
struct hkVariant;
struct hkxNode;

// Typed attributes and transforms of scene nodes. A lookup that finds no node, attribute, class
// or key gives false or null and leaves its outputs untouched.
class ZKHavokHKXNodeUtil
{
public:
    // The node's attribute of that name, which must carry a class.
    static bool validHkxParameters(hkxNode const* node, char const* name, hkVariant const*& out,
                                   hkClass const*& outClass);
    // The first key of an "hkxSparselyAnimatedInt", "hkxAnimatedFloat" or "hkxSparselyAnimatedBool"
    // attribute; an attribute of another class counts as absent.
    static bool getAttributeValue(hkxNode const* node, char const* name, int& out);
    static bool getAttributeValue(hkxNode const* node, char const* name, float& out);
    static bool getAttributeValue(hkxNode const* node, char const* name, bool& out);
    // The first node under root (itself included, depth first, a node before its children) whose
    // object is the object; a node that holds it through a skin binding does not count.
    static hkxNode* getNodeForObject(hkxNode* root, void const* object);
    // The node's first key frame: its transform relative to its parent (the identity without one).
    static void getLocalNodeTransform(hkxNode const& node, ZKUTransform& out);
    // The product of the local transforms from root down to node; the identity when node is not
    // under root.
    static void getWorldNodeTransform(hkxNode const& root, hkxNode const& node, ZKUTransform& out);
};
