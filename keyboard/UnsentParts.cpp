/*
 * Gives each Part three names through a table indexed by the enum, and keeps per-part marks in the
 * profile files through ProfileStore. Marks are read and cleared in the current profile; markHeld
 * sets them in any profile.
 */
#include "keyboard/UnsentParts.h"

#include "keyboard/ProfileStore.h"

namespace {
constexpr int pictureCount = 5;

struct Names
{
    const char* value;   // the profile's key of the value
    const char* mark;    // its mark
    const char* action;  // the device action's part that sends it
};
// In the order of UnsentParts::Part.
constexpr Names names[] = {
    {"color/ledType", "unsent/ledType", "lighting"},
    {"color/color", "unsent/color", "colours"},
    {"userPicture", "unsent/userPicture", "picture"},
};
}

QString UnsentParts::valueKey(Part part)
{
    return QString::fromLatin1(names[part].value);
}

QString UnsentParts::markKey(Part part)
{
    return QString::fromLatin1(names[part].mark);
}

QString UnsentParts::actionPart(Part part)
{
    return QString::fromLatin1(names[part].action);
}

bool UnsentParts::isMarked(const ProfileStore& profiles, Part part)
{
    return profiles.value(markKey(part)).toBool();
}

bool UnsentParts::anyMarked(const ProfileStore& profiles)
{
    for (const Part part : all) {
        if (isMarked(profiles, part))
            return true;
    }
    return false;
}

QPair<QString, QVariant> UnsentParts::markEntry(Part part)
{
    return {markKey(part), 1};
}

void UnsentParts::clearSent(ProfileStore& profiles, const QStringList& sentActionParts)
{
    QList<Part> parts;
    for (const Part part : all) {
        // A part is cleared when its action name, such as "colours" for Colours, is among the sent
        // names; unknown names match nothing.
        if (sentActionParts.contains(actionPart(part)))
            parts.append(part);
    }
    clear(profiles, parts);
}

void UnsentParts::clear(ProfileStore& profiles, const QList<Part>& parts)
{
    QStringList keys;
    for (const Part part : parts) {
        if (isMarked(profiles, part))
            keys << markKey(part);
    }
    // Only marks that are set are removed, so a call with nothing marked writes no file.
    if (!keys.isEmpty())
        profiles.remove(keys);
}

void UnsentParts::markHeld(ProfileStore& profiles, int profile)
{
    QList<QPair<QString, QVariant>> marks;
    for (const Part part : all) {
        bool held = profiles.valueOf(profile, valueKey(part)).isValid();
        // The picture counts as held when the file has userPicture itself or any of userPicture/0
        // to userPicture/4; the other parts check only their value key.
        for (int i = 0; part == Picture && !held && i < pictureCount; ++i)
            held = profiles.valueOf(profile, QString("userPicture/%1").arg(i)).isValid();
        if (held)
            marks.append(markEntry(part));
    }
    // All marks go to that profile in one write, and nothing is written when it holds none.
    if (!marks.isEmpty())
        profiles.setValuesOf(profile, marks);
}
