#pragma once

#include <QString>
#include <QVariantList>

// The key code definition file ("KeyCodeDef.bin"), read once: its parallel
// lists of key names ("common/usbStr") and the codes they stand for
// ("common/usbCode"), as stored, and why it gives no key names when it
// does not. What the entries mean is the key code table's to say.
struct KeyNames
{
    QVariantList names;
    QVariantList codes;
    // Empty when the file names keys.
    QString problem;

    static KeyNames read(const QString& keyCodeDefFile);
};
