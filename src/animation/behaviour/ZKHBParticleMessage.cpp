/*
 * Turns an event text into a particle resource path and an optional bone, then dispatches one of
 * two messages, chosen by the attached flag.
 */
#include "animation/behaviour/ZKHBParticleMessage.h"

#include "animation/behaviour/ZKHBText.h"
#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "core/message/ZKUParticleEventMessage.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

bool ZKHBParticleMessage::apply(IZKUMessageHandler& handler, std::string_view text, unsigned int guid,
                                bool attached)
{
    std::string_view parts[2];
    int count = 0;
    // Empty parts are skipped and text after the second non-empty part is ignored:
    // "@smoke@@Head@x" gives smoke and Head.
    while (!text.empty() && count < 2)
    {
        std::size_t const at = text.find('@');
        std::string_view const part = text.substr(0, at);
        text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
        if (!part.empty())
        {
            parts[count++] = part;
        }
    }
    // An empty text, or one of nothing but "@", names no particle system.
    if (count == 0)
    {
        return false;
    }
    ZKHBText<kNameCapacity> path("particles/");
    path.append(parts[0]);
    path.append(".psys");
    ZKUnicodeString wide;
    wide.appendBytes(path.c_str());
    ZKUResourceName const system(wide);
    ZKHBText<kNameCapacity> const boneText(parts[1]);
    // With one part only, parts[1] is still an empty view, so the bone is the default token.
    ZKStringToken const bone = boneText.empty() ? ZKStringToken() : ZKStringToken(boneText.c_str());
    if (attached)
    {
        handler.dispatchMessage(ZKUParticleAttachmentEventMessage(guid, bone, system, true));
    }
    else
    {
        handler.dispatchMessage(ZKUParticleEventMessage(guid, bone, system));
    }
    return true;
}
