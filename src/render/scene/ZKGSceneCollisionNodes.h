#pragma once
#include "core/string/ZKStringToken.h"

#include <map>
#include <string>
#include <vector>

class ZKGCollisionNode;
struct hkxNode;
struct hkxScene;

// The nodes of a scene that carry collision attributes, one list per attribute, found by node
// name. The physics part of a scene reads them for its rigid bodies.
class ZKGSceneCollisionNodes
{
public:
    // The collision nodes of one attribute. A name entered twice keeps both nodes and finds the
    // later one (and its value).
    class NodeList
    {
    public:
        // How a node's attribute decides whether it enters and what is kept of it.
        enum class Rule
        {
            NonZeroInt,
            IntValue,
            FloatValue,
            TrueBool,
        };

        NodeList(char const* attributeName, Rule rule) : mAttributeName(attributeName), mRule(rule) {}
        ~NodeList();
        NodeList(NodeList const&) = delete;
        NodeList& operator=(NodeList const&) = delete;

        // Enters the node when its attribute qualifies.
        void offer(hkxNode* node);
        bool empty() const { return mNodes.empty(); }

        ZKGCollisionNode* getNode(ZKStringToken const& name) const;
        // False, leaving out, when the name has no value in the list.
        bool getAttributeFloat(ZKStringToken const& name, float& out) const;
        bool getAttributeInt(ZKStringToken const& name, int& out) const;

    private:
        ZKGCollisionNode* create(hkxNode* node, std::string const& name);

        std::map<std::string, std::size_t> mIndex;
        std::vector<ZKGCollisionNode*> mNodes;
        char const* mAttributeName;
        std::map<std::string, float> mFloatValues;
        std::map<std::string, int> mIntValues;
        Rule mRule;
    };

    // A null scene gives empty lists.
    explicit ZKGSceneCollisionNodes(hkxScene const* scene);
    virtual ~ZKGSceneCollisionNodes() = default;
    ZKGSceneCollisionNodes(ZKGSceneCollisionNodes const&) = delete;
    ZKGSceneCollisionNodes& operator=(ZKGSceneCollisionNodes const&) = delete;

    bool hasTriggers() const { return !mTriggers.empty(); }
    bool hasQueries() const { return !mQueries.empty(); }
    bool hasSurfaceType() const { return !mSurfaceTypes.empty(); }
    bool hasClimbingRadius() const { return !mClimbingRadius.empty(); }
    bool hasSlides() const { return !mSlides.empty(); }

    // The collision node of that name in the list, or null.
    ZKGCollisionNode* getTrigger(ZKStringToken const& name) const { return mTriggers.getNode(name); }
    ZKGCollisionNode* getSurfaceType(ZKStringToken const& name) const { return mSurfaceTypes.getNode(name); }
    ZKGCollisionNode* getSoundSurface(ZKStringToken const& name) const
    {
        return mSurfaceSounds.getNode(name);
    }
    ZKGCollisionNode* getSlides(ZKStringToken const& name) const { return mSlides.getNode(name); }

    bool getQueryAttribute(ZKStringToken const& name, int& out) const
    {
        return mQueries.getAttributeInt(name, out);
    }
    bool getClimbingAttribute(ZKStringToken const& name, float& out) const
    {
        return mClimbingRadius.getAttributeFloat(name, out);
    }

private:
    // The node, then its children in order, depth first.
    void addCollisionNodes(hkxNode* node);

    NodeList mTriggers{"hkTriggerId", NodeList::Rule::NonZeroInt};
    NodeList mQueries{"hkQueryId", NodeList::Rule::IntValue};
    NodeList mSurfaceTypes{"hkSurfaceType", NodeList::Rule::NonZeroInt};
    NodeList mSurfaceSounds{"hkSurfaceSound", NodeList::Rule::NonZeroInt};
    NodeList mClimbingRadius{"hkClimbingRadius", NodeList::Rule::FloatValue};
    NodeList mSlides{"hkSlide", NodeList::Rule::TrueBool};
};
