#pragma once

#include "keyboard/MediaKeys.h"

#include <QObject>
#include <QVariantList>

// The media keys for the scene (the singleton "MediaKeys" of Q3.Bridge):
// their codes in list order and the first of their captions' strings.
class MediaKeyList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList codes READ codes CONSTANT)
    Q_PROPERTY(int firstString READ firstString CONSTANT)
public:
    using QObject::QObject;

    QVariantList codes() const
    {
        QVariantList list;
        for (const int code : MediaKeys::codes())
            list << code;
        return list;
    }
    int firstString() const { return MediaKeys::firstString; }
};
