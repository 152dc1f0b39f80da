#pragma once

// One bone of a skeleton; a bone without a name has a null name.
struct hkaBone
{
    char const* m_name = nullptr;
    bool m_lockTranslation = false;
};
