#pragma once

#include <QList>

// The media and application keys a key can be given, in the order the key
// page lists them: consumer usages with the media kind (3000H). The page's
// captions for them are the language file's strings from firstString on.
namespace MediaKeys {

inline const QList<int>& codes()
{
    static const QList<int> list = {0x30B5, 0x30B6, 0x30B7, 0x30CD, 0x30E2, 0x30E9, 0x30EA, 0x3183, 0x318A,
                                    0x3192, 0x3194, 0x3221, 0x3223, 0x3224, 0x3225, 0x3226, 0x3227, 0x322A};
    return list;
}

constexpr int firstString = 56;

}
