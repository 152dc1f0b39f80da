/*
 * Parses a small XML text into project or character data. Both readers open the text through a
 * shared helper, which checks the root, its version and the number of entries, and then walk the
 * root's children, accepting only the elements they know. The first fault ends the reading: it is
 * reported once, and a partly filled object is released before null is returned. On success the
 * caller owns the reference.
 */
#include "animation/behaviour/ZKHavokDataFileReader.h"

#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbProjectData.h"
#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "physkit/hkXmlDocument.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

// What both readers share: the parse, the root's name and version, and the report.
struct ZKHavokDataFileReaderDocument
{
    hkXmlDocument document;
    char const* fileName;
    IZKErrorHandler& errors;

    // Returns false so that a check can report and fail in one return statement.
    bool fail(int line, char const* what) const
    {
        ZKString text;
        text.printf("Behaviour data file \"%s\": %s (line %d); it is not used.", fileName, what, line);
        errors.report(text.c_str());
        return false;
    }

    bool open(char const* text, std::size_t size, char const* root)
    {
        if (text == nullptr || !document.parse(text, size))
        {
            return fail(0, text == nullptr ? "no text" : document.getError().c_str());
        }
        hkXmlDocument::Element const& element = document.getRoot();
        char const* const version = hkXmlDocument::findAttribute(element, "version");
        if (element.m_name != root)
        {
            return fail(element.m_line, "unexpected root element");
        }
        // The version is compared as text, so "1" passes while "01" and "1.0" do not.
        if (version == nullptr || std::strcmp(version, "1") != 0)
        {
            return fail(element.m_line, "unknown version");
        }
        // 256 entries pass, 257 do not; the check comes before a reader allocates its result.
        if (element.m_children.size() > static_cast<std::size_t>(ZKHavokDataFileReader::kMaxEntries))
        {
            return fail(element.m_line, "too many entries");
        }
        return true;
    }

    // The attribute's non-empty value, or null after a report.
    char const* required(hkXmlDocument::Element const& element, char const* name) const
    {
        char const* const value = hkXmlDocument::findAttribute(element, name);
        if (value == nullptr || value[0] == '\0')
        {
            fail(element.m_line, "a required attribute is missing or empty");
            return nullptr;
        }
        return value;
    }
};

hkbProjectData* ZKHavokDataFileReader::readProject(char const* text, std::size_t size, char const* fileName,
                                                   IZKErrorHandler& errors)
{
    ZKHavokDataFileReaderDocument file{{}, fileName, errors};
    if (!file.open(text, size, "project"))
    {
        return nullptr;
    }
    auto* const project = new hkbProjectData();
    for (int index : file.document.getRoot().m_children)
    {
        hkXmlDocument::Element const& entry = file.document.getElement(index);
        bool const character = entry.m_name == "character";
        if (!character && entry.m_name != "behavior")
        {
            file.fail(entry.m_line, "unknown element");
            project->removeReference();
            return nullptr;
        }
        char const* const name = file.required(entry, "file");
        if (name == nullptr)
        {
            project->removeReference();
            return nullptr;
        }
        (character ? project->m_characterFilenames : project->m_behaviorFilenames).emplace_back(name);
    }
    return project;
}

hkbCharacterData* ZKHavokDataFileReader::readCharacter(char const* text, std::size_t size, char const* fileName,
                                                       IZKErrorHandler& errors)
{
    ZKHavokDataFileReaderDocument file{{}, fileName, errors};
    if (!file.open(text, size, "character"))
    {
        return nullptr;
    }
    // Read before the data is allocated, so a missing rig leaves nothing to release.
    char const* const rig = file.required(file.document.getRoot(), "rig");
    if (rig == nullptr)
    {
        return nullptr;
    }
    auto* const data = new hkbCharacterData();
    data->m_rigName = rig;
    for (int index : file.document.getRoot().m_children)
    {
        hkXmlDocument::Element const& entry = file.document.getElement(index);
        char const* const bone = entry.m_name == "wrist" ? file.required(entry, "bone") : nullptr;
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an older error would otherwise
        // reject a good index.
        errno = 0;
        long const value = bone != nullptr ? std::strtol(bone, &end, 10) : -1;
        // "12" is taken; "12x" leaves end at the x, "-1" is below 0 and "40000" is above the
        // largest hkInt16, so these are refused. end is null without a bone, which is why that
        // test comes first. An empty text would read as 0, but required has refused it already.
        if (bone == nullptr || *end != '\0' || errno != 0 || value < 0 || value > 32767)
        {
            // A wrist whose attribute is missing or empty was already reported by required, so a
            // second report is avoided here.
            if (bone != nullptr || entry.m_name != "wrist")
            {
                file.fail(entry.m_line, entry.m_name == "wrist" ? "a wrist bone is not a bone index" : "unknown element");
            }
            data->removeReference();
            return nullptr;
        }
        data->m_wristIndex.push_back(static_cast<hkInt16>(value));
    }
    return data;
}
