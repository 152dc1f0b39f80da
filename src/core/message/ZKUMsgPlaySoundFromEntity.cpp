#include "core/message/ZKUMsgPlaySoundFromEntity.h"

#include "core/message/ZKUMsg.h"

#include <utility>

ZKUMsgPlaySoundFromEntity::ZKUMsgPlaySoundFromEntity(ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(ZKUMsg::PlaySoundFromEntity, std::move(map))
{
}
