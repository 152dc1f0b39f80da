/*
 * Turns the text of an animation file into clips and bindings in the arena, checking each value
 * before it is used. read() parses the XML, checks the root and calls readAnimation for each
 * child, which sorts its own children by kind and passes them to the track, motion and annotation
 * readers. Those share a few attribute helpers that report a fault through fail() and return
 * false, so a chain of || stops at the first fault and the false travels up to read(), which
 * returns null. Strings are copied out of the document, so the result needs the arena but not the
 * reader.
 */
#include "physkit/hkAnimationFileReader.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaAnnotationTrack.h"
#include "physkit/hkError.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkLoaderArena.h"
#include "physkit/hkRootLevelContainer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Nothing is read or copied here, so the text has to stay valid until read() has parsed it, and
// the arena for as long as the result is used.
hkAnimationFileReader::hkAnimationFileReader(char const* text, std::size_t size, hkLoader::Arena& arena)
    : m_text(text), m_size(size), m_arena(arena)
{
}

bool hkAnimationFileReader::fail(Element const& at, char const* what)
{
    std::string const message = std::string("animation file: ") + what + " (<" + at.m_name + "> at line " +
                                std::to_string(at.m_line) + ")";
    hkError::report(kReportId, message.c_str());
    return false;
}

// Refuses attributes outside the list but doesn't ask for those in it; a missing one is found by
// text(). An empty list allows no attributes at all.
bool hkAnimationFileReader::onlyAttributes(Element const& element, std::initializer_list<char const*> names)
{
    for (hkXmlDocument::Attribute const& attribute : element.m_attributes)
    {
        bool known = false;
        for (char const* name : names)
            known = known || attribute.m_name == name;
        if (!known)
            return fail(element, ("an unknown attribute \"" + attribute.m_name + "\"").c_str());
    }
    return true;
}

// Returns true with out null when an optional attribute is absent, so callers have to test out. An
// attribute that is present but empty is refused even when optional.
bool hkAnimationFileReader::text(Element const& element, char const* name, bool required, char const*& out)
{
    out = hkXmlDocument::findAttribute(element, name);
    if (!out && required)
        return fail(element, (std::string("no \"") + name + "\"").c_str());
    if (out && !*out)
        return fail(element, (std::string("an empty \"") + name + "\"").c_str());
    return true;
}

// Takes exactly count numbers separated by white space. With count 3, "1 2" fails because the
// third strtof converts nothing, and "1 2 3 4" fails because text is left after the loop. On
// failure out may be partly written.
bool hkAnimationFileReader::reals(Element const& element, char const* name, hkReal* out, int count)
{
    char const* value = nullptr;
    if (!text(element, name, true, value))
        return false;
    for (int i = 0; i < count; ++i)
    {
        char* end = nullptr;
        // strtof sets errno on a range error but never clears it, so an old ERANGE would spoil a
        // good number. The isfinite test is still needed, as strtof accepts "inf" and "nan"
        // without a range error.
        errno = 0;
        out[i] = std::strtof(value, &end);
        if (end == value || errno == ERANGE || !std::isfinite(out[i]))
            return fail(element, (std::string("\"") + name + "\" needs finite numbers").c_str());
        value = end;
    }
    while (*value == ' ' || *value == '\t' || *value == '\n' || *value == '\r')
        ++value;
    return *value == 0 || fail(element, (std::string("\"") + name + "\" has too many numbers").c_str());
}

bool hkAnimationFileReader::real(Element const& element, char const* name, hkReal& out)
{
    return reals(element, name, &out, 1);
}

// Both bounds are included and the number has to reach the end of the text: "12" passes, "12.5"
// and "12 " don't. The range test lets callers narrow the long afterwards without loss.
bool hkAnimationFileReader::integer(Element const& element, char const* name, long low, long high, long& out)
{
    char const* value = nullptr;
    if (!text(element, name, true, value))
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(value, &end, 10);
    if (end == value || *end != 0 || errno == ERANGE || out < low || out > high)
        return fail(element, (std::string("\"") + name + "\" is not a whole number from " +
                              std::to_string(low) + " to " + std::to_string(high))
                                 .c_str());
    return true;
}

// Both ends of the clip are allowed, so a clip of duration 0 takes only time 0. The duration has
// to be checked before the first call.
bool hkAnimationFileReader::time(Element const& element, hkReal duration, hkReal& out)
{
    if (!real(element, "time", out))
        return false;
    return (out >= 0.0f && out <= duration) || fail(element, "a time outside the clip's duration");
}

// The source points into m_document, which goes away with the reader, so names that end up in the
// result are moved into the arena.
char const* hkAnimationFileReader::copy(char const* source)
{
    std::size_t const length = std::strlen(source);
    char* text = static_cast<char*>(m_arena.allocate(length + 1, 1));
    std::memcpy(text, source, length);
    return text;
}

hkRootLevelContainer* hkAnimationFileReader::read()
{
    if (!m_document.parse(m_text, m_size))
    {
        hkError::report(kReportId, ("animation file: " + m_document.getError()).c_str());
        return nullptr;
    }
    Element const& root = m_document.getRoot();
    long version = 0;
    if (root.m_name != "animations")
        return fail(root, "not an animation file"), nullptr;
    // The version is first proved to be a number, so an unreadable one and an unsupported one get
    // different reports.
    if (!onlyAttributes(root, {"version"}) || !integer(root, "version", 0, 0x7FFFFFFF, version))
        return nullptr;
    if (version != kVersion)
        return fail(root, "a version this loader does not know"), nullptr;
    auto* container = m_arena.make<hkaAnimationContainer>();
    std::size_t const count = root.m_children.size();
    // Clip and binding of one animation share an index in the two arrays. A file without
    // animations gives an empty container, not a fault.
    container->m_animations = m_arena.makeArray<hkaAnimation*>(count);
    container->m_bindings = m_arena.makeArray<hkaAnimationBinding*>(count);
    container->m_numAnimations = container->m_numBindings = static_cast<hkInt32>(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!readAnimation(m_document.getElement(root.m_children[i]), container->m_animations[i],
                           container->m_bindings[i]))
            return nullptr;
    // Made only after every animation has been read, so a caller never receives a half-filled
    // container. What a failed read had already made stays in the arena.
    auto* rootContainer = m_arena.make<hkRootLevelContainer>();
    rootContainer->m_namedVariants = m_arena.makeArray<hkRootLevelContainer::NamedVariant>(1);
    rootContainer->m_numNamedVariants = 1;
    rootContainer->m_namedVariants[0] = {"Animation Data", {container, &hkaAnimationContainerClass}};
    return rootContainer;
}

bool hkAnimationFileReader::readAnimation(Element const& element, hkaAnimation*& clip,
                                          hkaAnimationBinding*& binding)
{
    if (element.m_name != "animation")
        return fail(element, "an unknown element");
    // Both are stored in the caller's arrays before any check, so after a failure they may be
    // incomplete; read() then drops the container.
    clip = m_arena.make<hkaAnimation>();
    binding = m_arena.make<hkaAnimationBinding>();
    binding->m_animation = clip;
    char const *name = nullptr, *skeleton = nullptr, *blend = nullptr;
    long bones = 0, floatSlots = 0;
    // At least one bone keeps a track's range of 0 to bones - 1 from being empty. The limit 0x7FFF
    // makes 32766 the highest bone index, which fits the hkInt16 it is stored in.
    if (!onlyAttributes(element, {"name", "skeleton", "bones", "floatSlots", "duration", "blend"}) ||
        !text(element, "name", true, name) || !text(element, "skeleton", false, skeleton) ||
        !text(element, "blend", false, blend) || !integer(element, "bones", 1, 0x7FFF, bones) ||
        !real(element, "duration", clip->m_duration))
        return false;
    // Left out, the count stays 0 and readFloatTrack refuses any float element.
    if (hkXmlDocument::findAttribute(element, "floatSlots") &&
        !integer(element, "floatSlots", 0, 0x7FFF, floatSlots))
        return false;
    // Has to come before the tracks, because each key time is compared with this duration. Zero is
    // allowed.
    if (clip->m_duration < 0.0f)
        return fail(element, "a negative duration");
    if (blend && std::strcmp(blend, "normal") != 0 && std::strcmp(blend, "additive") != 0)
        return fail(element, "\"blend\" is neither \"normal\" nor \"additive\"");
    clip->m_name = copy(name);
    binding->m_originalSkeletonName = skeleton ? copy(skeleton) : nullptr;
    binding->m_numberOfSkeletonBones = static_cast<hkInt32>(bones);
    binding->m_blendHint = blend && std::strcmp(blend, "additive") == 0 ? hkaAnimationBinding::ADDITIVE
                                                                        : hkaAnimationBinding::NORMAL;
    // The arrays need their sizes up front, so the children are sorted by kind first. Kinds may be
    // mixed in the file, and each list keeps file order: track, annotations, track gives two
    // tracks, the first and third child. An unknown kind ends the read before any track is made.
    std::vector<int> tracks, floats, annotations, motions;
    for (int child : element.m_children)
    {
        std::string const& kind = m_document.getElement(child).m_name;
        std::vector<int>* list = kind == "track"         ? &tracks
                                 : kind == "float"       ? &floats
                                 : kind == "annotations" ? &annotations
                                 : kind == "motion"      ? &motions
                                                         : nullptr;
        if (!list)
            return fail(m_document.getElement(child), "an unknown element");
        list->push_back(child);
    }
    clip->m_transformTracks = m_arena.makeArray<hkaAnimation::TransformTrack>(tracks.size());
    clip->m_numberOfTransformTracks = static_cast<hkInt32>(tracks.size());
    // Runs parallel to m_transformTracks: if the second track has bone="7", entry 1 holds 7.
    binding->m_transformTrackToBoneIndices = m_arena.makeArray<hkInt16>(tracks.size());
    binding->m_numTransformTrackToBoneIndices = clip->m_numberOfTransformTracks;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (!readTransformTrack(m_document.getElement(tracks[i]), *clip, *binding, static_cast<int>(i)))
            return false;
    clip->m_floatTracks = m_arena.makeArray<hkaAnimation::FloatTrack>(floats.size());
    clip->m_numberOfFloatTracks = static_cast<hkInt32>(floats.size());
    binding->m_floatTrackToFloatSlotIndices = m_arena.makeArray<hkInt16>(floats.size());
    binding->m_numFloatTrackToFloatSlotIndices = clip->m_numberOfFloatTracks;
    for (std::size_t i = 0; i < floats.size(); ++i)
        if (!readFloatTrack(m_document.getElement(floats[i]), *clip, floatSlots, static_cast<int>(i),
                            binding->m_floatTrackToFloatSlotIndices[i]))
            return false;
    if (motions.size() > 1)
        return fail(m_document.getElement(motions[1]), "a second motion");
    // The motion is optional and has the same keys as a bone's track, so readTransformKeys serves
    // both; it just has no bone and no other attribute.
    if (!motions.empty())
    {
        Element const& motion = m_document.getElement(motions[0]);
        clip->m_extractedMotion = m_arena.makeArray<hkaAnimation::TransformTrack>(1);
        if (!onlyAttributes(motion, {}) || !readTransformKeys(motion, clip->m_duration, *clip->m_extractedMotion))
            return false;
    }
    clip->m_annotationTracks = m_arena.makeArray<hkaAnnotationTrack>(annotations.size());
    clip->m_numAnnotationTracks = static_cast<hkInt32>(annotations.size());
    for (std::size_t i = 0; i < annotations.size(); ++i)
        if (!readAnnotations(m_document.getElement(annotations[i]), *clip, clip->m_annotationTracks[i]))
            return false;
    return true;
}

// First pass over a track's keys: checks their shape and fills times, which needs room for one
// entry per child. The caller reads the other attributes in a second pass.
bool hkAnimationFileReader::keyTimes(Element const& track, hkReal duration, hkReal* times)
{
    for (std::size_t i = 0; i < track.m_children.size(); ++i)
    {
        Element const& key = m_document.getElement(track.m_children[i]);
        if (key.m_name != "key")
            return fail(key, "an unknown element");
        if (!key.m_children.empty())
            return fail(key, "an element inside a key");
        if (!time(key, duration, times[i]))
            return false;
        // Equal times are refused too, so neighbouring keys are always a positive time apart: 0,
        // 0.5, 0.5 fails at the third key.
        if (i > 0 && !(times[i] > times[i - 1]))
            return fail(key, "key times that do not ascend");
    }
    return true;
}

// Fills arrays of clip and binding although both are const, since that covers their pointers and
// not what they point to. The bone count has to be set in the binding beforehand.
bool hkAnimationFileReader::readTransformTrack(Element const& element, hkaAnimation const& clip,
                                               hkaAnimationBinding const& binding, int index)
{
    long bone = 0;
    if (!onlyAttributes(element, {"bone"}) ||
        !integer(element, "bone", 0, binding.m_numberOfSkeletonBones - 1, bone))
        return false;
    // Compares with the earlier tracks only, as later entries aren't filled yet; tracks therefore
    // have to be read in index order.
    for (int i = 0; i < index; ++i)
        if (binding.m_transformTrackToBoneIndices[i] == bone)
            return fail(element, "a second track for one bone");
    binding.m_transformTrackToBoneIndices[index] = static_cast<hkInt16>(bone);
    return readTransformKeys(element, clip.m_duration, clip.m_transformTracks[index]);
}

bool hkAnimationFileReader::readTransformKeys(Element const& element, hkReal duration,
                                              hkaAnimation::TransformTrack& track)
{
    std::size_t const keys = element.m_children.size();
    if (keys == 0)
        return fail(element, "a track without keys");
    track.m_times = m_arena.makeArray<hkReal>(keys);
    track.m_keys = m_arena.makeArray<hkQsTransform>(keys);
    track.m_numKeys = static_cast<hkInt32>(keys);
    if (!keyTimes(element, duration, track.m_times))
        return false;
    for (std::size_t i = 0; i < keys; ++i)
        if (!readKey(m_document.getElement(element.m_children[i]), track.m_keys[i]))
            return false;
    return true;
}

bool hkAnimationFileReader::readKey(Element const& element, hkQsTransform& out)
{
    // "time" is allowed but not read here, since keyTimes has already taken it. reals() writes
    // consecutive floats from the address of x, so the components have to lie side by side in the
    // order of the file.
    if (!onlyAttributes(element, {"time", "t", "r", "s"}) || !reals(element, "t", &out.m_translation.x, 3) ||
        !reals(element, "r", &out.m_rotation.m_vec.x, 4))
        return false;
    if (hkXmlDocument::findAttribute(element, "s") && !reals(element, "s", &out.m_scale.x, 3))
        return false;
    // Checked before normalize(), which needs a usable length: "0 0 0 2" becomes 0 0 0 1, while "0
    // 0 0 0.0005" is refused. Finite components can still overflow when squared, 1e30 for
    // instance, which the isfinite test catches.
    hkReal const length = std::sqrt(out.m_rotation.dot(out.m_rotation));
    if (!(length > 1e-3f) || !std::isfinite(length))
        return fail(element, "a rotation of no length");
    out.m_rotation.normalize();
    return true;
}

bool hkAnimationFileReader::readFloatTrack(Element const& element, hkaAnimation const& clip, long floatSlots,
                                           int index, hkInt16& slot)
{
    long at = 0;
    if (!onlyAttributes(element, {"slot"}))
        return false;
    // Tested before the slot is read, because the range would otherwise be 0 to -1 and the report
    // would make no sense.
    if (floatSlots == 0)
        return fail(element, "a float track in a clip without float slots");
    if (!integer(element, "slot", 0, floatSlots - 1, at))
        return false;
    slot = static_cast<hkInt16>(at);
    std::size_t const keys = element.m_children.size();
    if (keys == 0)
        return fail(element, "a track without keys");
    hkaAnimation::FloatTrack& track = clip.m_floatTracks[index];
    track.m_times = m_arena.makeArray<hkReal>(keys);
    track.m_values = m_arena.makeArray<hkReal>(keys);
    track.m_numKeys = static_cast<hkInt32>(keys);
    if (!keyTimes(element, clip.m_duration, track.m_times))
        return false;
    for (std::size_t i = 0; i < keys; ++i)
    {
        Element const& key = m_document.getElement(element.m_children[i]);
        if (!onlyAttributes(key, {"time", "value"}) || !real(key, "value", track.m_values[i]))
            return false;
    }
    return true;
}

// Unlike a key track, an annotation track may be empty.
bool hkAnimationFileReader::readAnnotations(Element const& element, hkaAnimation const& clip,
                                            hkaAnnotationTrack& track)
{
    char const* name = nullptr;
    if (!onlyAttributes(element, {"track"}) || !text(element, "track", true, name))
        return false;
    track.m_trackName = copy(name);
    track.m_annotations = m_arena.makeArray<hkaAnnotationTrack::Annotation>(element.m_children.size());
    track.m_numAnnotations = static_cast<hkInt32>(element.m_children.size());
    for (std::size_t i = 0; i < element.m_children.size(); ++i)
    {
        Element const& annotation = m_document.getElement(element.m_children[i]);
        char const* text = nullptr;
        if (annotation.m_name != "annotation" || !annotation.m_children.empty())
            return fail(annotation, "an unknown element");
        // The local text hides the method of that name, hence this->text.
        if (!onlyAttributes(annotation, {"time", "text"}) ||
            !time(annotation, clip.m_duration, track.m_annotations[i].m_time) ||
            !this->text(annotation, "text", true, text))
            return false;
        // Equal times are fine here, unlike for keys, so several annotations can share a moment:
        // 1, 1, 2 passes and 1, 0.5 doesn't.
        if (i > 0 && track.m_annotations[i].m_time < track.m_annotations[i - 1].m_time)
            return fail(annotation, "annotation times that go back");
        track.m_annotations[i].m_text = copy(text);
    }
    return true;
}
