/*
 * Produces the short labels and spoken names of key assignments from an English text table, an
 * optional language file, the key code table and a macro-name callback. The texts hash starts out
 * in English and setLanguage lays translations over it. Every change of language, key names or
 * macros goes through changed, which bumps the revision counter and emits labelsChanged, so the
 * scene's bindings on revision read the labels again.
 */
#include "bridge/KeyLabels.h"

#include "bridge/KeyCodeTable.h"
#include "keyboard/KeyCode.h"
#include "keyboard/MediaKeys.h"

#include <QRegularExpression>

namespace {

// These are the text keys with their English texts; setLanguage reads only these keys from a
// language file.
const char* const english[][2] = {
    {"off", "OFF"},
    {"macro", "M: %1"},
    {"macroSlot", "M: #%1?"},
    {"media_30B5", "Next"},
    {"media_30B6", "Prev"},
    {"media_30B7", "Stop"},
    {"media_30CD", "Play"},
    {"media_30E2", "Mute"},
    {"media_30E9", "Vol +"},
    {"media_30EA", "Vol -"},
    {"media_3183", "Media"},
    {"media_318A", "Mail"},
    {"media_3192", "Calc"},
    {"media_3194", "My PC"},
    {"media_3221", "Search"},
    {"media_3223", "W Home"},
    {"media_3224", "W Back"},
    {"media_3225", "W Fwd"},
    {"media_3226", "W Stop"},
    {"media_3227", "Reload"},
    {"media_322A", "Favs"},
    {"waiting", "Press a key…"},
    {"captureHint", "Press the key it should send. Click anywhere else to stop."},
    {"spokenName", "%1: %2"},
    {"spokenMacro", "Macro %1"},
    {"spokenMacroMissing", "a missing macro (slot %1)"},
    {"boxHint", "Click, then press a key to assign it, or drag a key of the keyboard here. "
                "The click switches the selected key off."},
};

const QString mediaPrefix = QStringLiteral("media_");

// A name the library made ("Macro. 006") is told by its number.
QString shortMacroName(const QString& name)
{
    static const QRegularExpression generated("^Macro\\. (\\d+)$");
    const QRegularExpressionMatch match = generated.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

QString hex4(int code)
{
    // The code is masked to 16 bits, so -1 gives "FFFF".
    return QString("%1").arg(code & 0xFFFF, 4, 16, QChar('0')).toUpper();
}

}

KeyLabels::KeyLabels(const KeyCodeTable* names, MacroNames macroNames, QObject* parent)
    : QObject(parent)
    , names(names)
    , macroNames(std::move(macroNames))
{
    for (const auto& entry : english)
        texts.insert(QString::fromLatin1(entry[0]), QString::fromUtf8(entry[1]));
    // Both key table signals only bump the revision.
    if (names) {
        connect(names, &KeyCodeTable::namesChanged, this, &KeyLabels::changed);
        connect(names, &KeyCodeTable::keysChanged, this, &KeyLabels::changed);
    }
}

const QList<int>& KeyLabels::mediaCodes()
{
    return MediaKeys::codes();
}

void KeyLabels::setLanguage(const LanguageFile& file)
{
    // English is restored first, so texts set by a previous language file do not survive when the
    // new file lacks them.
    for (const auto& entry : english)
        texts.insert(QString::fromLatin1(entry[0]), QString::fromUtf8(entry[1]));
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const QString translated = file.text("keyLabels/" + it.key()).trimmed();
        // A blank translation keeps the English text.
        if (!translated.isEmpty())
            it.value() = translated;
    }
    changed();
}

void KeyLabels::macrosChanged()
{
    changed();
}

void KeyLabels::changed()
{
    ++counter;
    emit labelsChanged();
}

QString KeyLabels::labelOf(int code, int defaultCode) const
{
    // This is checked before 0, so a key whose default is 0 and that is still off shows no label.
    if (code == defaultCode)
        return {};
    if (code == 0)
        return texts.value("off");
    QString label;
    switch (KeyCode::kindOf(code)) {
    case KeyCode::ordinaryKind:
        // An ordinary code that is not a usage gets no name and falls through to the hex form.
        if (KeyCode::isUsage(code) && names)
            label = names->shortNameOf(code);
        break;
    case KeyCode::mediaKind:
        // For example, code 0x30E9 looks up "media_30E9", which is "Vol +" in English. A media
        // code with no text falls back to hex.
        label = texts.value(mediaPrefix + hex4(code));
        break;
    case KeyCode::macroKind: {
        const int slot = KeyCode::slotOf(code);
        const QString name = shortMacroName(macroNames ? macroNames(slot) : QString());
        // A slot with no bound macro shows the slot number; slot 3 gives "M: #3?" in English.
        label = name.isEmpty() ? texts.value("macroSlot").arg(slot) : texts.value("macro").arg(name);
        break;
    }
    default:
        break;
    }
    return label.isEmpty() ? "0x" + hex4(code) : label;
}

QString KeyLabels::spokenNameOf(int code, int defaultCode, const QString& legend) const
{
    auto nameOf = [this](int c) {
        if (!names || KeyCode::kindOf(c) != KeyCode::ordinaryKind || !KeyCode::isUsage(c))
            return QString();
        return names->nameOfCode(c).toString();
    };
    QString key = nameOf(defaultCode);
    if (key.isEmpty())
        key = legend.trimmed();
    QString does;
    if (code == 0) {
        does = texts.value("off");
    } else if (KeyCode::kindOf(code) == KeyCode::macroKind) {
        const int slot = KeyCode::slotOf(code);
        const QString name = shortMacroName(macroNames ? macroNames(slot) : QString());
        does = name.isEmpty() ? texts.value("spokenMacroMissing").arg(slot) : texts.value("spokenMacro").arg(name);
    } else {
        does = nameOf(code);
        if (does.isEmpty())
            does = labelOf(code, ~code);
    }
    // Arguments in one go: a name with "%1" in it stays as it is.
    return texts.value("spokenName").arg(key, does);
}

QStringList KeyLabels::mediaLabels() const
{
    QStringList labels;
    // A media code missing from the texts gives an empty string in its place, which keeps the list
    // aligned with mediaCodes.
    for (const int code : mediaCodes())
        labels << texts.value(mediaPrefix + hex4(code));
    return labels;
}
