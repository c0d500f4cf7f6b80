/*
 * Tracks, per profile, which parts (lighting, colours, picture) hold values not yet sent to the
 * keyboard, as "unsent/…" flags in the ProfileStore. Each Part maps to three strings: its value
 * key, its mark key and the action name that device results use. clearSent() uses the action names
 * to drop marks, and markHeld() sets marks for the parts a profile holds.
 */
#include "bridge/UnsentParts.h"

#include "bridge/ProfileStore.h"

namespace {
// userPicture/0 to userPicture/4 are checked besides userPicture itself.
constexpr int pictureCount = 5;
}

QString UnsentParts::valueKey(Part part)
{
    switch (part) {
    case Lighting:
        return QStringLiteral("color/ledType");
    case Colours:
        return QStringLiteral("color/color");
    case Picture:
        // Picture leaves the switch and takes the shared return after it.
        break;
    }
    return QStringLiteral("userPicture");
}

QString UnsentParts::markKey(Part part)
{
    switch (part) {
    case Lighting:
        return QStringLiteral("unsent/ledType");
    case Colours:
        return QStringLiteral("unsent/color");
    case Picture:
        break;
    }
    return QStringLiteral("unsent/userPicture");
}

QString UnsentParts::actionPart(Part part)
{
    switch (part) {
    case Lighting:
        return QStringLiteral("lighting");
    case Colours:
        return QStringLiteral("colours");
    case Picture:
        break;
    }
    return QStringLiteral("picture");
}

bool UnsentParts::isMarked(const ProfileStore& profiles, Part part)
{
    return profiles.value(markKey(part)).toBool();
}

bool UnsentParts::isMarkedIn(const ProfileStore& profiles, int profile, Part part)
{
    return profiles.valueOf(profile, markKey(part)).toBool();
}

QPair<QString, QVariant> UnsentParts::markEntry(Part part)
{
    return {markKey(part), 1};
}

void UnsentParts::clearSent(ProfileStore& profiles, const QStringList& sentActionParts)
{
    QList<Part> parts;
    for (const Part part : all) {
        // Action part names such as "colours" select the matching Part; names with no Part are
        // ignored.
        if (sentActionParts.contains(actionPart(part)))
            parts.append(part);
    }
    clear(profiles, parts);
}

void UnsentParts::clear(ProfileStore& profiles, const QList<Part>& parts)
{
    QStringList keys;
    for (const Part part : parts) {
        // Only marks actually set are removed, and remove() is skipped when none is set.
        if (isMarked(profiles, part))
            keys << markKey(part);
    }
    if (!keys.isEmpty())
        profiles.remove(keys);
}

void UnsentParts::markHeld(ProfileStore& profiles, int profile)
{
    QList<QPair<QString, QVariant>> marks;
    for (const Part part : all) {
        bool held = profiles.valueOf(profile, valueKey(part)).isValid();
        // The picture counts as held if userPicture or any of its numbered entries holds a value.
        for (int i = 0; part == Picture && !held && i < pictureCount; ++i)
            held = profiles.valueOf(profile, QString("userPicture/%1").arg(i)).isValid();
        if (held)
            marks.append(markEntry(part));
    }
    // All marks are written in one setValuesOf() call; the value 1 reads back as true through
    // toBool().
    if (!marks.isEmpty())
        profiles.setValuesOf(profile, marks);
}
