/*
 * Builds a playable behaviour in a fixed chain: project file, character, rig, behaviour graphs,
 * then animations and ragdoll ownership. Each step reads what an earlier one stored, so the order
 * cannot be changed freely. Graphs are loaded recursively through their reference generators and
 * collected in mLoaded, from which the primary graph is chosen. Cloning skips the files: it copies
 * the graphs, shares project data, character data, rig and animations, and sets up a new
 * character.
 */
#include "animation/behaviour/ZKHavokBehavior.h"

#include "animation/behaviour/ZKHavokAnimationResource.h"
#include "animation/behaviour/ZKHavokCharacterDataResource.h"
#include "animation/behaviour/ZKHavokDataFileReader.h"
#include "animation/behaviour/ZKHavokRig.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnnotationTrack.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorGraphReader.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbProjectData.h"
#include "behaviour/hkbUtils.h"
#include "core/file/ZKRawResource.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntity.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkError.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/scene/ZKGHKXResource.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>
#include <typeinfo>

// Sends the kit's reports to the error handler while a behaviour file is read.
class ZKHavokBehaviorReportRoute
{
public:
    // The kit has one current handler with a context pointer, so the previous pair is saved here
    // and put back by the destructor. Routes must therefore end in the reverse order of their
    // creation, which block scope gives.
    explicit ZKHavokBehaviorReportRoute(IZKErrorHandler& errors)
    {
        hkError::getHandler(mPrevious, mpPreviousContext);
        hkError::setHandler(&ZKHavokBehaviorReportRoute::forward, &errors);
    }
    ~ZKHavokBehaviorReportRoute() { hkError::setHandler(mPrevious, mpPreviousContext); }
    ZKHavokBehaviorReportRoute(ZKHavokBehaviorReportRoute const&) = delete;
    ZKHavokBehaviorReportRoute& operator=(ZKHavokBehaviorReportRoute const&) = delete;

private:
    static void forward(void* errors, int, char const* message) { static_cast<IZKErrorHandler*>(errors)->report(message); }

    hkError::Handler mPrevious = nullptr;
    void* mpPreviousContext = nullptr;
};

// The character gets its setup at once, because the loading steps and clone() fill in that
// character. Dropping the local reference leaves the setup to the character.
ZKHavokBehavior::ZKHavokBehavior(ZKURefCountedConstPtr<IZKUResource> projectFile, IZKErrorHandler& errors,
                                 bool isClone)
    : mProjectFile(std::move(projectFile)), mErrors(errors), mpCharacter(new hkbSimpleCharacter()), mClone(isClone)
{
    auto* const setup = new hkbCharacterSetup();
    mpCharacter->setSetup(setup);
    setup->removeReference();
}

// Releases one reference for each one held: the project data, every graph in mLoaded, and the
// character last, since its setup is still used here. mCharacterData and mRig are members, so they
// are released only after this body has run.
ZKHavokBehavior::~ZKHavokBehavior()
{
    mAnimations.clear();
    if (mpProjectData != nullptr)
    {
        mpProjectData->removeReference();
    }
    // Detaches the character data from the setup while both still exist.
    if (mpCharacter->accessSetup() != nullptr)
    {
        mpCharacter->accessSetup()->setData(nullptr);
    }
    for (hkbBehaviorGraph* graph : mLoaded)
    {
        graph->removeReference();
    }
    mpCharacter->removeReference();
}

// Turns a wide path into single bytes with forward slashes: "Animals\Wolf" becomes "Animals/Wolf".
// Each unit is cast to char, so the text has to consist of single-byte characters. A null text
// gives an empty string.
std::string ZKHavokBehavior::narrow(ZKUnicodeString const& text)
{
    std::string out;
    for (char16_t const* unit = text.c_str(); unit != nullptr && *unit != 0; ++unit)
    {
        out += *unit == u'\\' ? '/' : static_cast<char>(*unit);
    }
    return out;
}

// The result is false in every case, so a failing step can report and return in one statement. The
// text uses mBehaviorName, which must be set before.
bool ZKHavokBehavior::report(char const* what, std::string const& path) const
{
    ZKString text;
    text.printf("Behaviour \"%s\": %s \"%s\"; it has no graph.", mBehaviorName.c_str(), what, path.c_str());
    mErrors.report(text.c_str());
    return false;
}

// With no '.' the whole text is compared. "Wolf" matches "Wolf.xml", but a folder counts as part
// of the name, so "Sub/Wolf.xml" does not match.
bool ZKHavokBehavior::namesMatch(std::string_view behaviorName, std::string_view fileName)
{
    return behaviorName.substr(0, behaviorName.find('.')) == fileName.substr(0, fileName.find('.'));
}

// With prefix "Wolf_" the name "Wolf_Run_Fast" is searched for '_' from position 5, found at 8,
// and gives "Run". "Wolf_Run" has no further '_' and gives the default, as does an empty prefix or
// a name that starts differently.
std::string ZKHavokBehavior::extractAnimationCategory(std::string const& defaultCategory, std::string const& prefix,
                                                      std::string const& animationName)
{
    if (prefix.empty() || animationName.compare(0, prefix.size(), prefix) != 0)
    {
        return defaultCategory;
    }
    std::size_t const end = animationName.find('_', prefix.size());
    return end == std::string::npos ? defaultCategory : animationName.substr(prefix.size(), end - prefix.size());
}

bool ZKHavokBehavior::createAndLoadBehaviorResources(IZKUResourceManager const& resources,
                                                     ZKUnicodeString const& assetFolder,
                                                     ZKUnicodeString const& animationPrefix,
                                                     ZKStringToken const& behaviorName, ZKEntityHandle const& entity)
{
    // These three come first: the steps below build their paths and reports from them.
    mBehaviorName = behaviorName.getStr().c_str();
    mAssetFolder = narrow(assetFolder);
    mAnimationPrefix = narrow(animationPrefix);
    // Evaluated left to right, stopping at the first failure: the character file's name comes from
    // the project, and further down the rig's name comes from the character.
    if (!readProject() || !loadCharacter(resources))
    {
        return false;
    }
    IZKEntity const* const target = entity.getConst();
    // An entity that cannot be resolved, or has no scale property, counts as scale 1.
    float const scale = target != nullptr ? target->getFloat(kEntityScaleToken, 1.0f) : 1.0f;
    if (!loadRig(resources, scale) || !driveBehaviorLoading(resources))
    {
        return false;
    }
    // Has to precede the animations, which are looked up for the clips of the graph chosen here.
    // mLoaded holds at least one graph by now, so the primary graph is not null.
    setDefaultGraph();
    loadAndCreateAnimations(resources);
    mapRagdollRigidBodiesToEntity(entity);
    return mpPrimaryGraph != nullptr;
}

bool ZKHavokBehavior::readProject()
{
    // The cast gives null both for a missing file and for a resource of another type, so one check
    // covers the two.
    auto const* const raw = dynamic_cast<ZKRawResource const*>(mProjectFile.get());
    ZKString name;
    if (mProjectFile)
    {
        name.convert(mProjectFile->getResourceName().getStr().c_str());
    }
    if (raw == nullptr)
    {
        return report("no project file", name.c_str());
    }
    mpProjectData = ZKHavokDataFileReader::readProject(reinterpret_cast<char const*>(raw->getData()),
                                                       raw->getResourceSize(), name.c_str(), mErrors);
    // No report is added here, as the reader was given the error handler itself.
    if (mpProjectData == nullptr)
    {
        return false;
    }
    // Later steps take front() of both lists, which is valid only because empty lists stop here.
    if (mpProjectData->m_characterFilenames.empty() || mpProjectData->m_behaviorFilenames.empty())
    {
        return report("the project names no character or no behaviour file", name.c_str());
    }
    return true;
}

bool ZKHavokBehavior::loadCharacter(IZKUResourceManager const& resources)
{
    std::string file = mpProjectData->m_characterFilenames.front();
    std::replace(file.begin(), file.end(), '\\', '/');
    // Only the file name is kept: "Characters\Wolf.xml" has its last slash at position 10, so
    // "Wolf.xml" is looked up directly under "Data/". Behaviour files, in contrast, keep their
    // folders.
    std::string const path = mAssetFolder + "/Data/" + file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    ZKUnicodeString wide;
    wide.appendBytes(path.c_str());
    mCharacterData = resources.loadTypedConst<ZKHavokCharacterDataResource>(
        ZKUResourceName(wide), true, kResourceTypeHavokCharacterData);
    if (!mCharacterData || !mCharacterData->setCharacterData(mpCharacter))
    {
        return report("its character file does not load:", path);
    }
    return true;
}

// Needs mCharacterData from loadCharacter, which names the rig. The rig object is kept in mRig so
// that clones can apply the same one to their characters.
bool ZKHavokBehavior::loadRig(IZKUResourceManager const& resources, float scale)
{
    std::string const path = mAssetFolder + "/Model/" + mCharacterData->getCharacterData()->m_rigName;
    ZKUnicodeString wide;
    wide.appendBytes(path.c_str());
    ZKURefCountedConstPtr<ZKGHKXResource> const rigFile =
        resources.loadTypedConst<ZKGHKXResource>(ZKUResourceName(wide), true, kResourceTypeHkxContainer);
    if (!rigFile)
    {
        return report("its rig does not load:", path);
    }
    mRig = new ZKHavokRig(rigFile);
    mRig->setRigData(*mpCharacter, scale, false);
    return true;
}

bool ZKHavokBehavior::driveBehaviorLoading(IZKUResourceManager const& resources)
{
    std::vector<std::string> const& files = mpProjectData->m_behaviorFilenames;
    auto const found = std::find_if(files.begin(), files.end(),
                                    [this](std::string const& file) { return namesMatch(mBehaviorName, file); });
    // Without a match the project's first behaviour file is used; readProject has made sure there
    // is one.
    std::string file = found != files.end() ? *found : files.front();
    std::replace(file.begin(), file.end(), '\\', '/');
    // The cache lives for this one load and is shared by the whole recursion below.
    GraphCache cache;
    mpPrimaryGraph = nullptr;
    return loadBehavior(mAssetFolder + "/Data/" + file, resources, cache) != nullptr;
}

// Loads a graph and, depth first, every graph its reference generators name. A path seen before
// returns the graph already read, so graphs used in several places exist once. Null means that
// this file failed and was reported.
hkbBehaviorGraph* ZKHavokBehavior::loadBehavior(std::string const& path, IZKUResourceManager const& resources,
                                                GraphCache& cache)
{
    if (auto const known = cache.find(path); known != cache.end())
    {
        return known->second;
    }
    ZKUnicodeString wide;
    wide.appendBytes(path.c_str());
    ZKURefCountedConstPtr<ZKRawResource> const file =
        resources.loadTypedConst<ZKRawResource>(ZKUResourceName(wide), true, kResourceTypeRaw);
    if (!file)
    {
        report("its behaviour file does not load:", path);
        return nullptr;
    }
    hkbBehaviorGraph* graph = nullptr;
    {
        // The inner block limits the route to the read itself, so the kit's previous handler is
        // back before references are followed.
        ZKHavokBehaviorReportRoute const route(mErrors);
        graph = hkbBehaviorGraphReader::read(reinterpret_cast<char const*>(file->getData()), file->getResourceSize(),
                                             path.c_str());
    }
    if (graph == nullptr)
    {
        report("its behaviour file cannot be read:", path);
        return nullptr;
    }
    // mLoaded takes over the reference from the reader, and the destructor releases it. Adding the
    // graph before its references keeps the top graph at the front, which setDefaultGraph falls
    // back on.
    mLoaded.push_back(graph);
    // Must happen before the references are followed: graphs that refer to each other in a circle
    // then find this entry instead of recursing without end.
    cache[path] = graph;
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        auto* const reference = dynamic_cast<hkbBehaviorReferenceGenerator*>(node);
        if (reference == nullptr || reference->m_behaviorName.empty())
        {
            continue;
        }
        std::string name = reference->m_behaviorName;
        std::replace(name.begin(), name.end(), '\\', '/');
        // A referenced file that fails leaves this reference with a null behaviour, while the
        // graph around it still loads.
        reference->setBehavior(loadBehavior(mAssetFolder + "/Data/" + name, resources, cache));
    }
    return graph;
}

// Chooses by the graph's own name, not its file name: "Wolf.xml" looks for a graph named "Wolf".
// If none matches, or the name is empty, the first loaded graph is taken. Both loading and cloning
// use this, so mLoaded must be filled before.
void ZKHavokBehavior::setDefaultGraph()
{
    if (mLoaded.empty())
    {
        return;
    }
    std::string const name = mBehaviorName.substr(0, mBehaviorName.find('.'));
    auto const found = std::find_if(mLoaded.begin(), mLoaded.end(),
                                    [&name](hkbBehaviorGraph* graph) { return graph->getName() == name; });
    mpPrimaryGraph = found != mLoaded.end() && !name.empty() ? *found : mLoaded.front();
    mpRootGraph = mpPrimaryGraph;
}

void ZKHavokBehavior::loadAndCreateAnimations(IZKUResourceManager const& resources)
{
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(mpPrimaryGraph->getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        // Compares the exact type, so classes derived from the clip generator are skipped, unlike
        // with a dynamic_cast.
        if (typeid(*node) != typeid(hkbClipGenerator))
        {
            continue;
        }
        auto* const clip = static_cast<hkbClipGenerator*>(node);
        std::string const category = extractAnimationCategory("None", mAnimationPrefix, clip->m_animationName);
        // With prefix "Wolf_" the clip "Wolf_Run_Fast" is looked up as
        // "Animation/Run/Wolf_Run_Fast" under the asset folder. "None" stands for no category and
        // adds no folder.
        std::string const path =
            mAssetFolder + "/Animation/" + (category != "None" ? category + "/" : "") + clip->m_animationName;
        ZKUnicodeString wide;
        wide.appendBytes(path.c_str());
        ZKURefCountedConstPtr<ZKHavokAnimationResource> const animation =
            resources.loadTypedConst<ZKHavokAnimationResource>(ZKUResourceName(wide), true,
                                                                kResourceTypeHavokAnimation);
        if (animation && animation->setAnimationData(*clip))
        {
            // Keeps the resource alive, because the clip's control uses a binding inside it. One
            // entry is added per clip, so clips that share a file add it repeatedly.
            mAnimations.emplace_back(animation.get());
        }
        else
        {
            // A clip without its animation is reported and the loop goes on; it does not fail the
            // load.
            ZKString text;
            text.printf("Behaviour \"%s\": clip \"%s\" has no animation \"%s\".", mBehaviorName.c_str(),
                        clip->getName().c_str(), path.c_str());
            mErrors.report(text.c_str());
        }
    }
    // Runs after the loop, since the annotations are reached through the controls set there.
    std::vector<hkbBehaviorGraph*> converted;
    convertSoundAnnotationsToTriggers(mpPrimaryGraph, converted);
}

// Visits each graph once, referenced graphs before the graph's own clips. The list of converted
// graphs ends circular references and keeps a graph from getting its triggers twice within one
// call.
void ZKHavokBehavior::convertSoundAnnotationsToTriggers(hkbBehaviorGraph* graph,
                                                        std::vector<hkbBehaviorGraph*>& converted)
{
    if (graph == nullptr || std::find(converted.begin(), converted.end(), graph) != converted.end())
    {
        return;
    }
    converted.push_back(graph);
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        if (auto* const reference = dynamic_cast<hkbBehaviorReferenceGenerator*>(node))
        {
            convertSoundAnnotationsToTriggers(reference->getBehavior(), converted);
        }
    }
    for (hkbGenerator* node : nodes)
    {
        auto* const clip = dynamic_cast<hkbClipGenerator*>(node);
        // Each link from clip to animation may be missing; a null anywhere makes the track loop
        // below run zero times.
        hkaDefaultAnimationControl const* const control = clip != nullptr ? clip->getAnimationControl() : nullptr;
        hkaAnimationBinding const* const binding = control != nullptr ? control->getAnimationBinding() : nullptr;
        hkaAnimation const* const animation = binding != nullptr ? binding->m_animation : nullptr;
        for (int t = 0; animation != nullptr && t < animation->m_numAnnotationTracks; ++t)
        {
            hkaAnnotationTrack const& track = animation->m_annotationTracks[t];
            for (int a = 0; a < track.m_numAnnotations; ++a)
            {
                char const* const text = track.m_annotations[a].m_text;
                // rfind from position 0 tests only the start of the text, so "SFX_" further inside
                // does not count.
                if (text == nullptr || std::string_view(text).rfind("SFX_", 0) != 0)
                {
                    continue;
                }
                // Event ids belong to the graph that holds the clip. If "SFX_Step" occurs at 0.2
                // and 0.7, the first adds the event and the second finds it, giving two triggers
                // with one id.
                int index = graph->getData().findEvent(text);
                if (index < 0)
                {
                    index = graph->getData().addEvent(text);
                }
                hkbClipGenerator::Trigger trigger;
                trigger.m_localTime = track.m_annotations[a].m_time;
                trigger.m_eventId = index;
                clip->m_triggers.push_back(trigger);
            }
        }
    }
}

ZKURefCountedPtr<IZKBehavior> ZKHavokBehavior::clone(IZKUResourceManager const& resources,
                                                      ZKEntityHandle const& entity, bool shareReferencedGraphs)
{
    static_cast<void>(resources);
    ZKURefCountedPtr<ZKHavokBehavior> const copy(new ZKHavokBehavior(mProjectFile, mErrors, true));
    copy->mAssetFolder = mAssetFolder;
    copy->mAnimationPrefix = mAnimationPrefix;
    copy->mBehaviorName = mBehaviorName;
    // Keeps the order of mLoaded, so the fallback to the first graph picks the counterpart of this
    // behaviour's first graph.
    for (hkbBehaviorGraph* graph : mLoaded)
    {
        if (hkbBehaviorGraph* const cloned = graph->clone(true, shareReferencedGraphs))
        {
            copy->mLoaded.push_back(cloned);
        }
    }
    // Gives the copy its primary graph, which the reference copying below starts from.
    copy->setDefaultGraph();
    if (!shareReferencedGraphs)
    {
        cloneReferencedGraphs(mpPrimaryGraph, copy->mpPrimaryGraph);
    }
    if (mpProjectData != nullptr)
    {
        // Both behaviours release the project data in their destructors, so the copy needs a
        // reference of its own.
        mpProjectData->addReference();
        copy->mpProjectData = mpProjectData;
    }
    copy->mCharacterData = mCharacterData;
    if (mCharacterData)
    {
        mCharacterData->setCharacterData(copy->mpCharacter);
    }
    copy->mRig = mRig;
    if (mRig)
    {
        mRig->setRigData(*copy->mpCharacter, 1.0f, false);
    }
    // Holds the shared animation files for the copy too, so they do not depend on this behaviour
    // staying alive.
    copy->mAnimations = mAnimations;
    copy->mapRagdollRigidBodiesToEntity(entity);
    return ZKURefCountedPtr<IZKBehavior>(copy.get());
}

// Walks with an explicit stack instead of recursion and adds to the output without clearing it. A
// null start graph gives nothing.
void ZKHavokBehavior::collectReferenceGenerators(hkbBehaviorGraph const* graph,
                                                 std::vector<hkbBehaviorReferenceGenerator*>& out)
{
    std::vector<hkbBehaviorGraph const*> walked;
    std::vector<hkbBehaviorGraph const*> pending{graph};
    std::vector<hkbGenerator*> nodes;
    while (!pending.empty())
    {
        hkbBehaviorGraph const* const next = pending.back();
        pending.pop_back();
        // Null comes from a reference that has no graph yet; a graph already walked comes from
        // shared or circular references.
        if (next == nullptr || std::find(walked.begin(), walked.end(), next) != walked.end())
        {
            continue;
        }
        walked.push_back(next);
        nodes.clear();
        hkbUtils::collectNodesLeafFirst(next->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
        {
            if (auto* const reference = dynamic_cast<hkbBehaviorReferenceGenerator*>(node))
            {
                out.push_back(reference);
                pending.push_back(reference->getBehavior());
            }
        }
    }
}

void ZKHavokBehavior::cloneReferencedGraphs(hkbBehaviorGraph const* source, hkbBehaviorGraph* clone)
{
    std::map<std::string, hkbBehaviorGraph*> copies;
    std::vector<hkbBehaviorReferenceGenerator*> references;
    collectReferenceGenerators(source, references);
    for (hkbBehaviorReferenceGenerator const* reference : references)
    {
        // The first reference with a graph decides what is copied for its name; later ones with
        // that name share the copy.
        if (reference->getBehavior() != nullptr && copies.find(reference->m_behaviorName) == copies.end())
        {
            if (hkbBehaviorGraph* const copy = reference->getBehavior()->clone(true, false))
            {
                copies.emplace(reference->m_behaviorName, copy);
            }
        }
    }
    // Each round hands out at least one copy, or stops: a name without a copy stays without a graph.
    for (bool gave = true; gave;)
    {
        gave = false;
        references.clear();
        collectReferenceGenerators(clone, references);
        for (hkbBehaviorReferenceGenerator* reference : references)
        {
            auto const copy = copies.find(reference->m_behaviorName);
            // References that already have a graph are left alone. If A refers to B and B to C,
            // round one gives A's clone the copy of B, round two reaches that copy and gives it C,
            // and round three finds nothing to give and ends the loop.
            if (reference->getBehavior() == nullptr && copy != copies.end())
            {
                reference->setBehavior(copy->second);
                gave = true;
            }
        }
    }
    for (auto const& entry : copies)
    {
        // Drops the reference that came with each clone, leaving the copies to the generators that
        // took them.
        entry.second->removeReference();
    }
}

void ZKHavokBehavior::mapRagdollRigidBodiesToEntity(ZKEntityHandle const& entity) const
{
    ZKRagdollController* const controller = mpCharacter->getZKRagdollController();
    hkaRagdollInstance* const ragdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
    if (ragdoll == nullptr)
    {
        return;
    }
    hkpPropertyValue owner;
    // The GUID is stored as a signed integer, so values above 2147483647 read back negative until
    // cast to unsigned again.
    owner.setInt(static_cast<int>(entity.getGUID()));
    for (hkpRigidBody* body : ragdoll->getRigidBodyArray())
    {
        // The first owner stays, so calling this again for another entity does not move a body.
        if (body != nullptr && !body->hasProperty(kOwningEntityProperty))
        {
            body->addProperty(kOwningEntityProperty, owner);
        }
    }
}
