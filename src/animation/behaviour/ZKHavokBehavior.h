#pragma once
#include "animation/IZKBehavior.h"
#include "core/math/ZKURefCountedPtr.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class IZKErrorHandler;
class IZKUResource;
class ZKHavokCharacterDataResource;
class ZKHavokRig;
class hkbBehaviorReferenceGenerator;
class hkbCharacterData;

// The behaviour of one kind of animal, read from its project file and the files the project names
// under the kind's asset folder: the character file ("Data/"), the rig ("Model/"), every behaviour
// graph reachable from the primary one ("Data/"), and an animation for each clip of the primary
// graph ("Animation/[category/]"). "SFX_" annotations of the animations become clip triggers. A
// file that does not load stops the loading with one report; the behaviour then has no graph.
// Clones share the files and animations and get graphs and a character of their own.
class ZKHavokBehavior : public IZKBehavior
{
public:
    // project: the project file's text (from its resource, kept).
    ZKHavokBehavior(ZKURefCountedConstPtr<IZKUResource> projectFile, IZKErrorHandler& errors, bool isClone);
    ~ZKHavokBehavior() override;
    ZKHavokBehavior(ZKHavokBehavior const&) = delete;
    ZKHavokBehavior& operator=(ZKHavokBehavior const&) = delete;

    bool createAndLoadBehaviorResources(IZKUResourceManager const& resources, ZKUnicodeString const& assetFolder,
                                        ZKUnicodeString const& animationPrefix, ZKStringToken const& behaviorName,
                                        ZKEntityHandle const& entity) override;
    ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const& resources, ZKEntityHandle const& entity,
                                        bool shareReferencedGraphs) override;
    hkbBehaviorGraph* getPrimaryGraph() const override { return mpPrimaryGraph; }
    hkbBehaviorGraph* getRootGraph() const override { return mpRootGraph; }
    hkbSimpleCharacter* getCharacterForBehavior() const override { return mpCharacter; }
    std::vector<hkbBehaviorGraph*> const& getLoadedBehaviors() const override { return mLoaded; }
    hkbProjectData* getProjectData() const override { return mpProjectData; }

    bool isClone() const { return mClone; }
    // The clips of the primary graph that got their animation.
    int getNumAnimations() const { return static_cast<int>(mAnimations.size()); }

    // Whether a behaviour file answers to the name: their texts up to the first '.' are equal.
    static bool namesMatch(std::string_view behaviorName, std::string_view fileName);
    // The text between the prefix and the next '_' of an animation name starting with the prefix;
    // the default otherwise.
    static std::string extractAnimationCategory(std::string const& defaultCategory, std::string const& prefix,
                                                std::string const& animationName);
    // The behaviour reference generators reachable from the graph, through the graphs they refer
    // to, each graph walked once.
    static void collectReferenceGenerators(hkbBehaviorGraph const* graph,
                                           std::vector<hkbBehaviorReferenceGenerator*>& out);
    // Gives a clone's graph its own copies of the graphs the source's references run: each
    // referenced graph is cloned once per behaviour name, and every reference reachable from the
    // clone that has no graph yet gets the copy of its name, round after round as copies bring
    // references of their own.
    static void cloneReferencedGraphs(hkbBehaviorGraph const* source, hkbBehaviorGraph* clone);

private:
    using GraphCache = std::map<std::string, hkbBehaviorGraph*>;

    bool readProject();
    bool loadCharacter(IZKUResourceManager const& resources);
    bool loadRig(IZKUResourceManager const& resources, float scale);
    bool driveBehaviorLoading(IZKUResourceManager const& resources);
    hkbBehaviorGraph* loadBehavior(std::string const& path, IZKUResourceManager const& resources, GraphCache& cache);
    void setDefaultGraph();
    void loadAndCreateAnimations(IZKUResourceManager const& resources);
    void convertSoundAnnotationsToTriggers(hkbBehaviorGraph* graph, std::vector<hkbBehaviorGraph*>& converted);
    // Marks each body of the character's ragdoll that has no owner yet as the entity's.
    void mapRagdollRigidBodiesToEntity(ZKEntityHandle const& entity) const;
    bool report(char const* what, std::string const& path) const;
    static std::string narrow(ZKUnicodeString const& text);

    ZKURefCountedConstPtr<IZKUResource> mProjectFile;
    IZKErrorHandler& mErrors;
    std::string mAssetFolder;
    std::string mAnimationPrefix;
    std::string mBehaviorName;
    hkbBehaviorGraph* mpPrimaryGraph = nullptr;
    hkbBehaviorGraph* mpRootGraph = nullptr;
    std::vector<hkbBehaviorGraph*> mLoaded;
    hkbProjectData* mpProjectData = nullptr;
    hkbSimpleCharacter* mpCharacter;
    ZKURefCountedConstPtr<ZKHavokCharacterDataResource> mCharacterData;
    ZKURefCountedPtr<ZKHavokRig> mRig;
    std::vector<ZKURefCountedConstPtr<IZKUResource>> mAnimations;
    bool mClone;
};
