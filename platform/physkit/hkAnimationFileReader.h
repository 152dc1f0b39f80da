#pragma once
#include "animkit/hkaAnimation.h"
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkLoader.h"
#include "physkit/hkXmlDocument.h"

#include <cstddef>

class hkQsTransform;
struct hkRootLevelContainer;
struct hkaAnimation;
struct hkaAnimationBinding;
struct hkaAnnotationTrack;

// Reads one animation file (XML of our own, docs/animation-format.md) held in memory into clips,
// bindings and an animation container made in an arena. The file is outside input: every
// number, index, key time and count is checked, and the first fault ends the read with a report.
class hkAnimationFileReader
{
public:
    // The report id of damaged animation files.
    static constexpr int kReportId = 0x414E494D;
    static constexpr int kVersion = 1;

    hkAnimationFileReader(char const* text, std::size_t size, hkLoader::Arena& arena);

    // The root container, or null after a report.
    hkRootLevelContainer* read();

private:
    using Element = hkXmlDocument::Element;

    bool fail(Element const& at, char const* what);
    bool onlyAttributes(Element const& element, std::initializer_list<char const*> names);
    bool text(Element const& element, char const* name, bool required, char const*& out);
    bool real(Element const& element, char const* name, hkReal& out);
    bool reals(Element const& element, char const* name, hkReal* out, int count);
    bool integer(Element const& element, char const* name, long low, long high, long& out);
    bool time(Element const& element, hkReal duration, hkReal& out);

    bool readAnimation(Element const& element, hkaAnimation*& clip, hkaAnimationBinding*& binding);
    bool readTransformTrack(Element const& element, hkaAnimation const& clip,
                            hkaAnimationBinding const& binding, int index);
    bool readKey(Element const& element, hkQsTransform& out);
    // The keys inside a track or motion element.
    bool readTransformKeys(Element const& element, hkReal duration, hkaAnimation::TransformTrack& track);
    bool readFloatTrack(Element const& element, hkaAnimation const& clip, long floatSlots, int index,
                        hkInt16& slot);
    bool readAnnotations(Element const& element, hkaAnimation const& clip, hkaAnnotationTrack& track);
    bool keyTimes(Element const& track, hkReal duration, hkReal* times);
    char const* copy(char const* text);

    char const* m_text;
    std::size_t m_size;
    hkLoader::Arena& m_arena;
    hkXmlDocument m_document;
};
