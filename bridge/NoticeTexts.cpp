/*
 * Turns keys into the window's notice texts. The constructor fills a hash from the English pairs
 * below, from() replaces the values a language file translates, and each formatting method looks
 * keys up and fills their %n placeholders. Composite notices are built from several keys: a
 * failure from a what_ phrase, a reason_ phrase and lists of part_ names, and a difference notice
 * from differ_ phrases in a fixed order. value() gives an empty string for an unknown key, while
 * several lookups whose key is built from an argument fall back to a fixed text instead.
 */
#include "bridge/NoticeTexts.h"

namespace {

// Key and English text pairs. Since from() only replaces existing keys, these are the whole set a
// language file can translate, and keys() reports exactly them. Prefixes group them: what_ names
// the failed part as a subject, part_ names it as a list item, reason_ plus a number gives the
// cause, differ_ describes a mismatch, and keyboard_ plus a number gives the indicator state.
const char* const english[][2] = {
    {"deviceTitle", "The keyboard did not take the change"},
    {"deviceText", "%1 did not reach the keyboard: %2"},
    {"what_keys", "The key assignments"},
    {"what_colours", "The seven colours"},
    {"what_picture", "The picture"},
    {"what_lighting", "The lighting"},
    {"what_macro", "The macro"},
    {"what_profile", "The profile switch"},
    {"what_gamingMode", "GAMING MODE"},
    {"what_readBack", "The profile's lighting"},
    {"deviceReadText", "%1 could not be read from the keyboard: %2"},
    {"deviceReadTitle", "The keyboard could not be read"},
    {"alsoFailedText", "Not sent either: %1."},
    {"sentText", "Sent: %1."},
    {"part_keys", "the key assignments"},
    {"part_colours", "the seven colours"},
    {"part_picture", "the picture"},
    {"part_lighting", "the lighting"},
    {"part_macro", "the macros"},
    {"part_gamingMode", "GAMING MODE"},
    {"part_profile", "the profile switch"},
    {"what_recovery", "The factory reset"},
    {"what_compare", "What the keyboard holds"},
    {"differTitle", "The keyboard holds something else"},
    {"differText", "The keyboard and profile %1 differ in: %2. Nothing changes until you choose which "
                   "to keep."},
    {"differ_keys", "key assignments"},
    {"differ_gamingMode", "GAMING MODE"},
    {"differ_macro", "the macro on slot %1"},
    {"differ_lighting", "the lighting"},
    {"differ_colours", "the seven colours"},
    {"differ_picture", "the picture in use"},
    {"differ_separator", ", "},
    {"differ_keysNamed", "%1 (%2)"},
    {"differ_key", "%1: %2 here, %3 on the keyboard"},
    {"differ_more", "and %1 more"},
    {"differ_macroNamed", "the macro “%1” (slot %2)"},
    {"choice_keyboard", "Use the keyboard's"},
    {"choice_profile", "Send this profile's"},
    {"pendingTitle", "Changes not yet applied"},
    {"pendingText", "%1 holds changes that have not been sent to the keyboard."},
    {"pending_separator", ", "},
    {"pendingSettingsText", "The program's settings hold changes that have not been saved."},
    {"pendingApply", "Apply"},
    {"pendingDiscard", "Discard"},
    {"pendingCancel", "Cancel"},
    {"reason_1", "no keyboard is connected. Connect the keyboard and try again."},
    {"reason_2", "this user may not use the keyboard. Give this user access to it (see the q3config "
                 "package's udev rule), then unplug the keyboard and plug it in again."},
    {"reason_3", "the keyboard did not answer. Unplug it, plug it in and try again."},
    {"reason_4", "the keyboard was disconnected during the transfer. Plug it in and try again."},
    {"reason_5", "the keyboard refused the data. Unplug it, plug it in and try again."},
    {"reason_6", "the language file failed its check, so nothing is written to the keyboard. Choose a "
                 "language again in the settings."},
    {"offlineTitle", "No keyboard connected"},
    {"offlineText", "The change is saved in the program. It reaches the keyboard at the next Apply or "
                    "ALL SAVE with the keyboard connected."},
    {"offlineGamingText", "GAMING MODE is saved in the program. When the keyboard is connected, the window "
                          "offers to send it."},
    {"storageTitle", "Changes cannot be saved"},
    {"storageText", "The program cannot write in \"%1\" (the folder is read-only or the disk is full). "
                    "Changes made now are not kept after the program closes. Free some space or make "
                    "the folder writable, then make the change again."},
    {"confirm", "Sent to the keyboard."},
    {"followedTitle", "The keyboard changed its profile"},
    {"followedText", "The keyboard switched to %1 itself; nothing was sent. Apply again to send to %1."},
    {"followedQuietTitle", "The keyboard changed its profile"},
    {"followedQuietText", "The keyboard switched to %1 itself; the window shows %1 now."},
    {"profileNotLoadedTitle", "The profile was not loaded"},
    {"profileNotLoadedText", "\"%1\" cannot be read as a profile (%2). %3 is kept as it is."},
    {"macrosUnboundTitle", "Macros without a keyboard slot"},
    {"macrosUnboundText", "These macro files claimed a keyboard slot that another macro holds or that the "
                          "keyboard does not have, and are now unbound: %1. Assign them to a key to use them."},
    {"noFreeSlotTitle", "No free macro slot"},
    {"noFreeSlotText", "\"%1\" cannot be assigned: every macro slot of the keyboard holds a macro or is used "
                       "by a key. Delete a macro or switch a macro key off first."},
    {"macroNotBoundTitle", "The macro was not assigned"},
    {"macroNotBoundText", "\"%1\" could not be given a keyboard slot: its file could not be written."},
    {"profileSetAsideTitle", "A profile file could not be read"},
    {"profileSetAsideText", "The file of %1 could not be read, so it was set aside (kept as named) and the "
                            "profile starts from the keyboard's and the program's values. Open the kept file to "
                            "recover what you need, or LOAD a saved profile."},
    {"macroNotRenamedTitle", "The macro was not renamed"},
    {"macroNotRenamedText", "“%1” cannot be used as a macro name, so the macro keeps the name “%2”. A name "
                            "must not be empty, start with a dot, hold / \\ or :, be taken by another macro or "
                            "be too long for a file name."},
    {"dialogSaveProfile", "Save profile %1"},
    {"dialogLoadProfile", "Load a profile into %1"},
    {"dialogSaveMacro", "Save macro “%1”"},
    {"dialogLoadMacro", "Load a macro into “%1”"},
    {"profileSavedTitle", "Profile saved"},
    {"profileSavedText", "%1 was saved as “%2”."},
    {"macroSavedTitle", "Macro saved"},
    {"macroSavedText", "“%1” was saved as “%2”."},
    {"macroLoadedTitle", "Macro loaded"},
    {"macroLoadedText", "“%1” was loaded into “%2”; the macro keeps its keyboard slot."},
    {"macroGoneTitle", "A key points at a macro that is gone"},
    {"macroGoneText", "No macro file holds the macro of these keys (slot in brackets): %1. They were not "
                      "sent; assign another macro to them or switch them off."},
    {"keyboard_0", "No keyboard"},
    {"keyboard_1", "Keyboard connected"},
    {"keyboard_2", "Keyboard: access refused"},
    {"keyboardDetail", "%1 by %2, firmware %3"},
};

}

NoticeTexts::NoticeTexts()
{
    // Keys are plain ASCII, read as Latin-1; texts hold typographic quotes, so they are decoded as
    // UTF-8.
    for (const auto& entry : english)
        texts.insert(QString::fromLatin1(entry[0]), QString::fromUtf8(entry[1]));
}

NoticeTexts NoticeTexts::from(const LanguageFile& file)
{
    NoticeTexts t;
    // Walks the English keys, not the file's, so keys the file adds are ignored and every key
    // keeps a value.
    for (auto it = t.texts.begin(); it != t.texts.end(); ++it) {
        const QString translated = file.text("notice/" + it.key());
        // An empty translation leaves the English text in place, so a partial language file still
        // yields complete notices.
        if (!translated.isEmpty())
            it.value() = translated;
    }
    return t;
}

QString NoticeTexts::failureTitle() const
{
    return value("deviceTitle");
}

// Decided by the part name alone, so failure() and the window's choice of title agree on which
// parts are reads.
bool NoticeTexts::isRead(const QString& part)
{
    return part == "readBack" || part == "compare";
}

QString NoticeTexts::readFailureTitle() const
{
    return value("deviceReadTitle");
}

QString NoticeTexts::failure(const QString& part, TransferFailure reason, const QStringList& otherFailures,
                             const QStringList& sent) const
{
    // A part with no what_ text shows its raw name, e.g. "foo did not reach the keyboard: …".
    const QString what = texts.value("what_" + part, part);
    // The reason's numeric value picks reason_N; a value without its own text takes reason_5's
    // words.
    const QString why = texts.value(QString("reason_%1").arg(int(reason)), value("reason_5"));
    // What is read back is not sent: it is said the other way round.
    QString text = value(isRead(part) ? "deviceReadText" : "deviceText").arg(what, why);
    // Turns part names into their part_ phrases, skipping parts without a phrase and phrases
    // already listed. For example, {"colours", "picture", "colours", "readBack"} gives "the seven
    // colours, the picture", since readBack has no part_ text.
    const auto names = [this](const QStringList& parts) {
        QStringList named;
        for (const QString& p : parts) {
            const QString name = texts.value("part_" + p);
            if (!name.isEmpty() && !named.contains(name))
                named << name;
        }
        return named.join(value("differ_separator"));
    };
    const QString others = names(otherFailures);
    // Each list is appended only when it names something, so a failure with no other parts stays a
    // single sentence.
    if (!others.isEmpty())
        text += " " + value("alsoFailedText").arg(others);
    const QString reached = names(sent);
    if (!reached.isEmpty())
        text += " " + value("sentText").arg(reached);
    return text;
}

QString NoticeTexts::offlineTitle() const
{
    return value("offlineTitle");
}

QString NoticeTexts::offline(const QString& action) const
{
    return value(action == "gamingMode" ? "offlineGamingText" : "offlineText");
}

QString NoticeTexts::storageTitle() const
{
    return value("storageTitle");
}

QString NoticeTexts::storage(const QString& folder) const
{
    return value("storageText").arg(folder);
}

QString NoticeTexts::confirmation() const
{
    return value("confirm");
}

QString NoticeTexts::keyboard(int state) const
{
    // States without a keyboard_N text, such as 3 or -1, read as "No keyboard".
    return texts.value(QString("keyboard_%1").arg(state), value("keyboard_0"));
}

QString NoticeTexts::differencesTitle() const
{
    return value("differTitle");
}

QString NoticeTexts::differences(int profile, const KeyboardDifferences::Found& found) const
{
    QStringList parts;
    if (found.keys) {
        QStringList keys;
        for (const KeyboardDifferences::NamedKey& k : found.namedKeys)
            keys << value("differ_key").arg(k.key, k.here, k.there);
        // Keys beyond the named ones are counted, not listed: with 5 differing keys and 3 named,
        // three "key: here, there" entries are followed by "and 2 more".
        const int more = found.differingKeys.size() - found.namedKeys.size();
        // "and N more" appears only after named keys; with none named, the part is the plain "key
        // assignments".
        if (!keys.isEmpty() && more > 0)
            keys << value("differ_more").arg(more);
        // With names, the part reads e.g. "key assignments (Esc: F1 here, F2 on the keyboard; and
        // 2 more)".
        parts << (keys.isEmpty() ? value("differ_keys")
                                 : value("differ_keysNamed").arg(value("differ_keys"), keys.join("; ")));
    }
    if (found.gamingMode)
        parts << value("differ_gamingMode");
    for (const int slot : found.macroSlots) {
        const QString name = found.macroNames.value(slot);
        // A slot with a name uses the named form: the name fills %1 first, then the slot number
        // fills %2, e.g. "the macro “Build” (slot 3)". An unnamed slot 3 gives "the macro on slot
        // 3".
        parts << (name.isEmpty() ? value("differ_macro").arg(slot)
                                 : value("differ_macroNamed").arg(name).arg(slot));
    }
    if (found.lighting)
        parts << value("differ_lighting");
    if (found.colours)
        parts << value("differ_colours");
    if (found.picture)
        parts << value("differ_picture");
    return value("differText").arg(profileName(profile), parts.join(value("differ_separator")));
}

QString NoticeTexts::profileName(int profile)
{
    // Zero-padded to at least two digits: 1 gives "P01", 12 gives "P12", and 123 stays "P123".
    return QString("P%1").arg(profile, 2, 10, QChar('0'));
}

QString NoticeTexts::message(const QString& key, const QStringList& args) const
{
    // The key names a notice by its stem; an unknown stem gives an empty text, since value() has
    // no fallback.
    QString text = value(key + "Text");
    // Each arg() call fills the lowest-numbered %n left, at every place it appears, so args fill
    // %1, %2 … in order. followedText uses %1 twice, and one argument "P03" fills both.
    for (const QString& arg : args)
        text = text.arg(arg);
    return text;
}

QStringList NoticeTexts::differenceChoices() const
{
    // The order carries meaning: WindowNotices::choose passes the index on, so 0 stands for the
    // keyboard's data and 1 for this profile's.
    return {value("choice_keyboard"), value("choice_profile")};
}
