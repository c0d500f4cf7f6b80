/*
 * Keeps one QSettings object per profile file, owned by the store and deleted with it, and sends
 * reads and writes to the current profile or to a given one. Every write passes through
 * commitOrHold, which commits at once or, while a hold is in force, notes the changed object so
 * the outermost releaseWrites commits each once. open must come first: until then the index checks
 * make reads give their defaults and writes return false. replaceWith swaps one profile's object
 * for a new one on a copied file.
 */
#include "keyboard/ProfileStore.h"

#include "keyboard/KeyCode.h"
#include "keyboard/KeyMatrix.h"
#include "storage/DataFileCheck.h"
#include "storage/FileReplace.h"
#include "storage/SettingsCommit.h"

#include <QFileInfo>
#include <QSettings>

#include <utility>

ProfileStore::~ProfileStore()
{
    qDeleteAll(profileSettings);
}

QList<ProfileStore::SetAside> ProfileStore::open(int count, const QString& folder)
{
    QList<SetAside> setAside;
    for (int i = 1; i <= count; ++i) {
        const QString file = QString("%1/p%2.bin").arg(folder).arg(i);
        // A profile file that exists but cannot be read would be written
        // over by the first change of the profile: it is moved aside first,
        // and the profile starts empty.
        const QString problem = QFileInfo::exists(file) ? DataFileCheck::unreadable(file) : QString();
        if (!problem.isEmpty()) {
            const QString kept = DataFileCheck::setAside(file);
            DataFileCheck::report("profile file", file, problem,
                                  kept.isEmpty() ? QString("The profile is used as it is.")
                                                 : QString("It is kept as \"%1\" and the profile starts "
                                                           "from the keyboard's and the program's defaults.").arg(kept));
            // The profile is recorded 0-based, as select and valueOf count, while file names count
            // from 1.
            setAside.append({i - 1, kept, problem});
        }
        // Objects are appended in file order, so index i is p<i+1>.bin; the reader gets the path
        // DataFileCheck::parsable returns for the file.
        profileSettings.append(new QSettings(DataFileCheck::parsable(file), QSettings::IniFormat));
    }
    return setAside;
}

bool ProfileStore::select(int profile)
{
    if (profile < 0 || profile >= profileSettings.size())
        return false;
    curProfile = quint8(profile);
    return true;
}

QSettings* ProfileStore::current() const
{
    // Before open, or with no files, this check gives null instead of reading past the list.
    return curProfile < profileSettings.size() ? profileSettings.at(curProfile) : nullptr;
}

bool ProfileStore::setValue(const QString& key, const QVariant& value)
{
    return setValues({{key, value}});
}

bool ProfileStore::setValues(const QList<QPair<QString, QVariant>>& values)
{
    return setValuesOf(curProfile, values);
}

bool ProfileStore::setValuesOf(int profile, const QList<QPair<QString, QVariant>>& values)
{
    if (profile < 0 || profile >= profileSettings.size())
        return false;
    QSettings* s = profileSettings.at(profile);
    for (const auto& v : values)
        s->setValue(v.first, v.second);
    // Every value is set before a single commit, so a mark and the values it guards are written
    // together.
    return commitOrHold(s);
}

bool ProfileStore::remove(const QStringList& keys)
{
    QSettings* s = current();
    if (!s)
        return false;
    bool changed = false;
    for (const QString& key : keys) {
        if (s->contains(key)) {
            s->remove(key);
            changed = true;
        }
    }
    // When none of the keys was present nothing is written, and that counts as success.
    return !changed || commitOrHold(s);
}

QVariant ProfileStore::valueOf(int profile, const QString& key, const QVariant& defaultValue) const
{
    if (profile < 0 || profile >= profileSettings.size())
        return defaultValue;
    return profileSettings.at(profile)->value(key, defaultValue);
}

QVector<int> ProfileStore::keyCodes(int profile, const QString& keyGroup, const QVector<int>& fallback) const
{
    QVector<int> codes(KeyMatrix::positions, 0);
    for (int i = 0; i < codes.size(); ++i) {
        const QVariantList pair = valueOf(profile, keyGroup + QString::number(i)).toList();
        // A stored pair becomes one code through KeyCode::fromBytes; a missing or shorter entry
        // takes fallback's code, so position 7 with an empty fallback gives 0.
        codes[i] = pair.size() >= 2 ? KeyCode::fromBytes(pair.at(0).toInt(), pair.at(1).toInt()) : fallback.value(i, 0);
    }
    return codes;
}

bool ProfileStore::commitOrHold(QSettings* s)
{
    if (holds > 0) {
        // Each object is listed once, so a profile changed many times while held is committed
        // once.
        if (!heldChanges.contains(s))
            heldChanges.append(s);
        return true;
    }
    return SettingsCommit::commit(*s);
}

void ProfileStore::holdWrites()
{
    ++holds;
}

bool ProfileStore::releaseWrites()
{
    // A release without a hold (holds already 0) writes nothing and reports success; an inner
    // release only lowers the count.
    if (holds == 0 || --holds > 0)
        return true;
    bool written = true;
    // The list is emptied as it is taken; the commit runs before the &&, so every held file is
    // tried even after one fails, and written stays false from then on.
    for (QSettings* s : std::exchange(heldChanges, {}))
        written = SettingsCommit::commit(*s) && written;
    return written;
}

QVariant ProfileStore::value(const QString& key, const QVariant& defaultValue) const
{
    const QSettings* s = current();
    return s ? s->value(key, defaultValue) : defaultValue;
}

bool ProfileStore::replaceWith(int profile, const QString& source, QString* problem)
{
    if (profile < 0 || profile >= profileSettings.size())
        return false;
    // What cannot be read would make the profile unreadable too.
    const QString unreadable = DataFileCheck::unreadable(source);
    if (!unreadable.isEmpty()) {
        if (problem)
            *problem = unreadable;
        return false;
    }
    QSettings* old = profileSettings.at(profile);
    const QString file = old->fileName();
    // Pending changes go to the old file first and the object leaves the held list, so a later
    // release never commits the object deleted below.
    SettingsCommit::commit(*old);
    heldChanges.removeAll(old);
    // When the copy fails the old object stays, so the profile reads as before.
    if (!FileReplace::copyOverOrReport(source, file))
        return false;
    // The old object has nothing left to write back; it goes at once so that
    // no later write-back of it can reach the new file.
    delete old;
    profileSettings[profile] = new QSettings(file, QSettings::IniFormat);
    return true;
}

bool ProfileStore::flush(int profile)
{
    return profile >= 0 && profile < profileSettings.size()
           && SettingsCommit::commit(*profileSettings.at(profile));
}
