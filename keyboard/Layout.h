#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <QtGlobal>

// The hardware definition file ("HWDef.bin"), read once: the limits the
// program takes from it at start (the stored layout number, the keyboard's
// macro and profile counts) and the keyboard drawing of each layout group.
//
// A drawing is the list [total_HW, total_FW, then x, y, keyType, name,
// matrix, keyCode per key]; its count always matches the entries that
// follow, a short entry is padded, and the counts are bounded.
//
// A definition that yields no usable limits (no readable file, no keys, a
// macro or profile count that is missing, not a number or below 1) is
// unusable: its counts read as 0 and `problem` says what is wrong. Nothing
// may be created or removed on the strength of an unusable definition.
class Layout
{
public:
    // Bound on "total_HW": more keys than this are not read.
    static constexpr int maxKeys = 512;
    // Bound on "total_FW", the firmware's matrix positions.
    static constexpr int maxMatrix = 256;

    static Layout read(const QString& hwDefFile);

    quint8 hwMode = 0;
    quint8 maxMacro = 0;    // at most 255
    quint8 maxProfile = 0;  // at most 10
    bool usable = false;
    QString problem;
    // "common/maxProfile" as written (0 when missing or not a number),
    // whether or not the definition is usable.
    uint declaredProfiles = 0;

    // The drawing of layout group `layout`; [0, 0] when the file has none.
    QVariantList drawing(int layout) const;

    // The default code of matrix positions 0 … count-1 of a drawing, as the
    // key drawing takes them: a later key of the same position wins; a
    // position no key names is 0.
    static QVector<int> defaultCodes(const QVariantList& drawing, int count);
    QVector<int> defaultCodes(int layout, int count) const { return defaultCodes(drawing(layout), count); }

private:
    QHash<int, QVariantList> drawings;
};
