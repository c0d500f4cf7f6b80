#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class ProfileStore;

// The parts of a profile that the program changed and the keyboard has not
// taken yet: an Apply without a keyboard or refused by it, a profile loaded
// from a file or reset. Each is marked in the profile's own file (group
// "unsent"), so the mark outlives the program; a read-back never writes the
// keyboard's values over a marked part, and the comparison with the
// keyboard offers the choice instead.
namespace UnsentParts {

enum Part { Lighting, Colours, Picture };
constexpr Part all[] = {Lighting, Colours, Picture};

// The file's value the part guards ("color/ledType", "color/color") and its
// mark ("unsent/ledType", …). The picture's mark guards the picture in use.
QString valueKey(Part part);
QString markKey(Part part);
// The part of a device action's transfers ("lighting", "colours", "picture").
QString actionPart(Part part);

bool isMarked(const ProfileStore& profiles, Part part);
// Any part of the current profile is marked.
bool anyMarked(const ProfileStore& profiles);
// A part's mark, to be written with the values it guards in one write.
QPair<QString, QVariant> markEntry(Part part);
// Clears the marks of the current profile's parts that reached the keyboard
// (by their action part names).
void clearSent(ProfileStore& profiles, const QStringList& sentActionParts);
void clear(ProfileStore& profiles, const QList<Part>& parts);
// Marks every part that profile's file holds a value for.
void markHeld(ProfileStore& profiles, int profile);

}
