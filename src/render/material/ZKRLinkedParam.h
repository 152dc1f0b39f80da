#pragma once

class RALEffectParamInfo;
class RALEffectSemantic;
class ZKREffect;

// How translators find the effect parameter they write.
namespace ZKRLinkedParam
{
// The effect's first parameter of that semantic; null when it has none.
RALEffectParamInfo const* find(ZKREffect& effect, RALEffectSemantic const& semantic);
} // namespace ZKRLinkedParam
