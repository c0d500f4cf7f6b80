// The key code tables and the key assignment codec, from both sides: the
// bridge's KeyCodeTable (and the macro encoder's map built from the same
// file) and the scene's key code strings (KeyCodeString.qml), which reach
// the same object through ui_View.keyCodes. Every row of a table is asked
// of both.

#include "bridge/KeyCodeTable.h"
#include "keyboard/KeyCode.h"
#include "keyboard/KeyNames.h"
#include "keyboard/MacroEncoder.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Warnings, the scene's above all, fail the test that raised them.
QStringList warnings;
void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

// The path is joined at compile time from Q3_SOURCE_DIR, so every test reads the key code file in
// the source tree as it ships, not a copy.
const QString shippedFile = QStringLiteral(Q3_SOURCE_DIR "/modules/setting/KeyCodeDef.bin");

// A lookup's answer as text; "undefined" for no answer.
QString shown(const QVariant& value)
{
    // Strings are wrapped in quotes so a name and a code that print alike stay apart: the name "A"
    // shows as "A" with its quotes, the code 4 as 4, and a missing answer as undefined.
    if (!value.isValid())
        return "undefined";
    if (value.userType() == QMetaType::QString)
        return '"' + value.toString() + '"';
    return value.toString();
}

}

// Stands in for the bridge as the scene sees it.
class SceneBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* keyCodes READ keyCodesObject CONSTANT)
public:
    // The scene reaches this table as ui_View.keyCodes, through the address keyCodesObject
    // returns, so it lives exactly as long as the bridge.
    KeyCodeTable table;
    QObject* keyCodesObject() { return &table; }
};

class TestKeyCodes : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: keyCodeString goes before the engine, and the engine
    // before the bridge its context property points at.
    SceneBridge bridge;
    QQmlEngine engine;
    std::unique_ptr<QObject> keyCodeString;
    QTemporaryDir dir;
    // Counts the files written so far, so each row's file gets a name no earlier row used.
    int files = 0;

    QString fileOf(const QByteArray& ini)
    {
        // An empty ini column in a data row stands for the shipped file itself.
        if (ini.isEmpty())
            return shippedFile;
        // A file of its own per row: the settings reader keeps what it read
        // of a path while the file's size and time look unchanged.
        const QString path = dir.filePath(QString("KeyCodeDef%1.bin").arg(++files));
        QFile f(path);
        // A short or failed write aborts the whole run through qFatal, so no row ever runs against
        // a half-written file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ini) != ini.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Calls a function of KeyCodeString.qml by name with one QVariant argument and a QVariant
    // result, which is how untyped QML function parameters are passed from C++; a missing function
    // aborts the run.
    QVariant scene(const char* function, const QVariant& argument)
    {
        QVariant result;
        if (!QMetaObject::invokeMethod(keyCodeString.get(), function, Q_RETURN_ARG(QVariant, result),
                                       Q_ARG(QVariant, argument)))
            qFatal("KeyCodeString has no %s", function);
        return result;
    }

    void sceneInit(const QVariantList& hw, const QVariantList& names, const QVariantList& codes)
    {
        // The three lists go to initUI in the order hardware definition, names, codes; the
        // returned success flag is not checked here.
        QMetaObject::invokeMethod(keyCodeString.get(), "initUI", Q_ARG(QVariant, hw), Q_ARG(QVariant, names),
                                  Q_ARG(QVariant, codes));
    }

    // An expression of the scene, its value as JSON text.
    QString sceneValue(const QString& expression)
    {
        // The value is wrapped in JSON.stringify so numbers, strings and arrays all compare as
        // text: 16645 reads 16645, a kind reads "macro" with quotes, and a pair of bytes reads
        // [5,65]. An error comes back as text, so the failing QCOMPARE shows it.
        QQmlExpression e(engine.rootContext(), nullptr, "JSON.stringify(" + expression + ")");
        const QVariant value = e.evaluate();
        if (e.hasError())
            return "error: " + e.error().toString();
        return value.toString();
    }

private slots:
    void initTestCase()
    {
        // The handler goes in before the component is created, so warnings raised while the QML
        // loads are counted as well.
        qInstallMessageHandler(recordWarnings);
        QVERIFY(dir.isValid());
        // The context property must exist before create(), or the scene's references to ui_View
        // would not resolve when it is built.
        engine.rootContext()->setContextProperty("ui_View", &bridge);
        QQmlComponent component(&engine, QUrl("qrc:/modules/qml/Q3/KeyCodeString.qml"));
        keyCodeString.reset(component.create());
        QVERIFY2(keyCodeString, qPrintable(component.errorString()));
        // Before the frame's initUI the scene's tables know nothing.
        QCOMPARE(shown(scene("keycodeTostr", 4)), QString("undefined"));
        QCOMPARE(shown(scene("strTokeycode", "A")), QString("undefined"));
    }

    void cleanup()
    {
        // The list is copied and cleared before the check, because a failed QVERIFY2 returns at
        // once and would otherwise carry these warnings into the next test.
        const QStringList raised = warnings;
        warnings.clear();
        QVERIFY2(raised.isEmpty(), qPrintable(raised.join('\n')));
    }

    // names: name → the code the scene's tables give; codes: code as asked →
    // the name; encoder: name → the byte the macro encoder takes, -1 when the
    // name is not in its table at all.
    void table_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QVariantMap>("names");
        QTest::addColumn<QVariantMap>("codes");
        QTest::addColumn<QVariantMap>("encoder");

        // The shipped row also asks with hex text ("0x29" gives Esc) and with codes no key has (0
        // and 61440); Fn has a name but no code.
        QTest::newRow("shipped file")
            << QByteArray()
            << QVariantMap{{"A", 4}, {"Enter", 40}, {"Right Win", 231}, {"\\", 49}, {"Fn", QVariant()}}
            << QVariantMap{{"4", "A"}, {"0x29", "Esc"}, {"224", "Left Ctrl"}, {"0", QVariant()}, {"61440", QVariant()}}
            << QVariantMap{{"A", 4}, {"Right Win", 231}, {"Fn", -1}};
        // The scene reads "0x05" as 5 and "0X1f" as 31 and answers both the decimal and the hex
        // text ("0x1F" gives C), while the encoder's map holds 0 for both names.
        QTest::newRow("0x codes: the scene reads them, the encoder takes 0")
            << QByteArray("[common]\nusbStr=A, B, C\nusbCode=4, 0x05, 0X1f\n")
            << QVariantMap{{"A", 4}, {"B", 5}, {"C", 31}}
            << QVariantMap{{"5", "B"}, {"0x05", "B"}, {"31", "C"}, {"0x1F", "C"}}
            << QVariantMap{{"A", 4}, {"B", 0}, {"C", 0}};
        // A second A replaces the first pair's code in both directions: A gives 30, yet code 4
        // still names A.
        QTest::newRow("a name twice: the later pair wins")
            << QByteArray("[common]\nusbStr=A, B, A\nusbCode=4, 5, 30\n")
            << QVariantMap{{"A", 30}, {"B", 5}}
            << QVariantMap{{"4", "A"}, {"30", "A"}}
            << QVariantMap{{"A", 30}};
        QTest::newRow("a name twice, the later in 0x: the encoder's 0 wins")
            << QByteArray("[common]\nusbStr=A, A\nusbCode=4, 0x07\n")
            << QVariantMap{{"A", 7}}
            << QVariantMap{{"7", "A"}}
            << QVariantMap{{"A", 0}};
        // Y's "0x07" reads as 7, so code 7 now names Y, but X keeps 7; the encoder gives Y 0
        // because it does not read the hex text.
        QTest::newRow("a code twice: the later name wins")
            << QByteArray("[common]\nusbStr=X, Y\nusbCode=7, 0x07\n")
            << QVariantMap{{"X", 7}, {"Y", 7}}
            << QVariantMap{{"7", "Y"}}
            << QVariantMap{{"X", 7}, {"Y", 0}};
        // Text that is not a plain whole number (a prefix, a decimal point, an exponent, an empty
        // quoted value) gives no code in the scene and 0 in the encoder.
        QTest::newRow("junk codes: left out by the scene, 0 for the encoder")
            << QByteArray("[common]\nusbStr=A, B, C, D, E\nusbCode=x4, 5, 4.0, 1e2, \"\"\n")
            << QVariantMap{{"A", QVariant()}, {"B", 5}, {"C", QVariant()}, {"D", QVariant()}, {"E", QVariant()}}
            << QVariantMap{{"5", "B"}, {"x4", QVariant()}, {"4", QVariant()}, {"abc", QVariant()}}
            << QVariantMap{{"A", 0}, {"B", 5}, {"C", 0}, {"D", 0}, {"E", 0}};
        // A sign and quoted blanks are accepted; the encoder keeps only the low byte, so 300
        // becomes 300 − 256 = 44 and −1 becomes 0, while the scene keeps 300 and −1 whole.
        QTest::newRow("signs, blanks and codes beyond a byte")
            << QByteArray("[common]\nusbStr=A, B, C, D\nusbCode=-1, +6, \" 7 \", 300\n")
            << QVariantMap{{"A", -1}, {"B", 6}, {"C", 7}, {"D", 300}}
            << QVariantMap{{"-1", "A"}, {"6", "B"}, {" 7", "C"}, {"300", "D"}, {"44", QVariant()}}
            << QVariantMap{{"A", 0}, {"B", 6}, {"C", 7}, {"D", 44}};
        // C has no code, so the scene answers undefined and the encoder leaves C out of its map
        // (−1 in this column).
        QTest::newRow("more names than codes")
            << QByteArray("[common]\nusbStr=A, B, C\nusbCode=4, 5\n")
            << QVariantMap{{"A", 4}, {"B", 5}, {"C", QVariant()}}
            << QVariantMap{{"6", QVariant()}}
            << QVariantMap{{"B", 5}, {"C", -1}};
        QTest::newRow("more codes than names")
            << QByteArray("[common]\nusbStr=A, B\nusbCode=4, 5, 6\n")
            << QVariantMap{{"A", 4}, {"B", 5}}
            << QVariantMap{{"5", "B"}, {"6", QVariant()}}
            << QVariantMap{{"B", 5}};
        // "constructor" is a property every JavaScript object inherits; the scene must not take
        // it, or the empty name, for a key.
        QTest::newRow("no codes at all")
            << QByteArray("[common]\nusbStr=A, B\n")
            << QVariantMap{{"A", QVariant()}, {"", QVariant()}, {"constructor", QVariant()}}
            << QVariantMap{{"4", QVariant()}}
            << QVariantMap{{"A", -1}};
    }

    void table()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QVariantMap, names);
        QFETCH(QVariantMap, codes);
        QFETCH(QVariantMap, encoder);
        const QString file = fileOf(ini);

        KeyCodeTable own;
        // The bridge's own table is loaded from the file's key names, while the scene gets the two
        // lists KeyCodeTable reads from the same file, so both sides are fed from one source.
        own.load(KeyNames::read(file));
        sceneInit({}, KeyCodeTable::names(file), KeyCodeTable::codes(file));
        for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
            const QString name = it.key();
            QCOMPARE(shown(own.codeOfName(name)), shown(it.value()));
            QCOMPARE(shown(scene("strTokeycode", name)), shown(it.value()));
        }
        for (auto it = codes.constBegin(); it != codes.constEnd(); ++it) {
            const QString code = it.key();
            QCOMPARE(shown(own.nameOfCode(code)), shown(it.value()));
            QCOMPARE(shown(scene("keycodeTostr", code)), shown(it.value()));
            // A code asked as a number gives what its text gives.
            const KeyCodeTable::Code number = KeyCodeTable::parseCode(code);
            if (number.ok)
                QCOMPARE(shown(scene("keycodeTostr", number.value)), shown(it.value()));
        }

        const QMap<QString, quint8> built = KeyCodeTable::build(file);
        // The encoder map is built straight from the file and must equal the one the loaded table
        // keeps.
        QCOMPARE(own.macroCodes(), built);
        for (auto it = encoder.constBegin(); it != encoder.constEnd(); ++it) {
            const int expected = it.value().toInt();
            // A negative expected value means the name is absent from the encoder's map; any other
            // value is the exact byte stored for it.
            QCOMPARE(built.contains(it.key()), expected >= 0);
            if (expected >= 0)
                QCOMPARE(int(built.value(it.key())), expected);
        }
    }

    // Every pair of the shipped file: the scene, the bridge's table and the
    // macro encoder agree on its code, and its code names it again.
    void shippedFileAgrees()
    {
        const QVariantList names = KeyCodeTable::names(shippedFile);
        const QVariantList codes = KeyCodeTable::codes(shippedFile);
        // More than 100 pairs shows the real file was read, not an empty or stub one.
        QVERIFY(names.size() > 100);
        QCOMPARE(names.size(), codes.size());
        KeyCodeTable own;
        own.load(KeyNames::read(shippedFile));
        const QMap<QString, quint8> encoder = KeyCodeTable::build(shippedFile);
        // A map holds each name once, so equal sizes also show that the shipped file repeats no
        // name.
        QCOMPARE(encoder.size(), names.size());
        sceneInit({}, names, codes);
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names.at(i).toString();
            bool ok = false;
            // Base 10 is given so that any hex text in the shipped file fails the check; each code
            // must also fit in 1..255.
            const int code = codes.at(i).toString().toInt(&ok, 10);
            QVERIFY2(ok && code > 0 && code < 0x100, qPrintable(name));
            QCOMPARE(own.codeOfName(name).toInt(), code);
            QCOMPARE(scene("strTokeycode", name).toInt(), code);
            QCOMPARE(int(encoder.value(name)), code);
            // Asking the scene with the code must give back the very name, so no two shipped names
            // share a code.
            QCOMPARE(scene("keycodeTostr", code).toString(), name);
        }
    }

    // The matrix tables follow a hardware definition, and stay when the
    // frame has none to give (an empty list, or none at all).
    void matrixTables()
    {
        const QVariantList hw{3, 8, 0, 0, 1, "A", 2, 4, 31, 0, 1, "B", "0x05", "5", 62, 0, 1, "A2", 7, 4};
        // The same hardware list feeds the scene and the bridge's table, with no names or codes,
        // and both must give the same matrix for each code.
        sceneInit(hw, {}, {});
        KeyCodeTable own;
        own.rebuild(hw, {}, {});
        const QList<QPair<int, QString>> toMatrix{{4, "7"}, {5, "5"}, {6, "undefined"}};
        for (const auto& [code, matrix] : toMatrix) {
            QCOMPARE(shown(own.matrixOfCode(code)), matrix);
            QCOMPARE(shown(scene("keycodeTomatrix", code)), matrix);
        }
        // The scene also maps back from matrix to code: 2 gives 4, and 3 gives nothing.
        QCOMPARE(shown(scene("matrixTokeycode", 2)), QString("4"));
        QCOMPARE(shown(scene("matrixTokeycode", 3)), QString("undefined"));

        // An undefined hardware definition and then an empty list must both leave the matrix
        // tables as they were, while the names and codes are replaced: key 5 still maps to "5" and
        // code 4 now names A.
        QMetaObject::invokeMethod(keyCodeString.get(), "initUI", Q_ARG(QVariant, QVariant()),
                                  Q_ARG(QVariant, QVariantList{"A"}), Q_ARG(QVariant, QVariantList{4}));
        sceneInit({}, {"A"}, {4});
        QCOMPARE(shown(scene("keycodeTomatrix", 5)), QString("5"));
        QCOMPARE(shown(scene("keycodeTostr", 4)), QString("\"A\""));
    }

    // The three offered kinds and one that is not offered: built and taken
    // apart the same way by the bridge and by the scene (which hands the
    // profile's two values over as text).
    void assignment_data()
    {
        // In every row code = high × 256 + low; for 0x4105 that is low 0x05 and high 0x41, read as
        // macro slot 5 with repeat 1.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("field");   // usage of a key, slot of a macro
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");

        QTest::newRow("key switched off") << 0x0000 << "key" << 0 << 0 << 0x00 << 0x00;
        QTest::newRow("ordinary key A") << 0x0004 << "key" << 4 << 0 << 0x04 << 0x00;
        // A key code with bits above the low byte (0x0104) is still of kind key with usage 4, but
        // it is no plain usage, because isUsage needs the code below 0x100.
        QTest::newRow("ordinary key, stray bits") << 0x0104 << "key" << 4 << 1 << 0x04 << 0x01;
        QTest::newRow("media: next track") << 0x30B5 << "media" << 0xB5 << 0 << 0xB5 << 0x30;
        QTest::newRow("media: WWW favourites") << 0x322A << "media" << 0x2A << 2 << 0x2A << 0x32;
        QTest::newRow("macro: slot 5, repeat 1") << 0x4105 << "macro" << 5 << 1 << 0x05 << 0x41;
        QTest::newRow("macro: slot 255, repeat 15") << 0x4FFF << "macro" << 255 << 15 << 0xFF << 0x4F;
        QTest::newRow("macro: slot 0, repeat 0") << 0x4000 << "macro" << 0 << 0 << 0x00 << 0x40;
        // 0xF000 belongs to none of the offered kinds, so the scene's kindOf answers an empty
        // string.
        QTest::newRow("Fn: not offered") << 0xF000 << "" << 0 << 0 << 0x00 << 0xF0;
    }

    void assignment()
    {
        QFETCH(int, code);
        QFETCH(QString, kind);
        QFETCH(int, field);
        QFETCH(int, repeat);
        QFETCH(int, low);
        QFETCH(int, high);

        QCOMPARE(KeyCode::fromBytes(low, high), code);
        QCOMPARE(KeyCode::lowByte(code), low);
        QCOMPARE(KeyCode::highByte(code), high);
        QCOMPARE(KeyCode::isMacro(code), kind == "macro");
        QCOMPARE(KeyCode::isUsage(code), kind == "key" && code < 0x100);

        QCOMPARE(sceneValue(QString("ui_View.keyCodes.kindOf(%1)").arg(code)), '"' + kind + '"');
        // The low and high values are passed as quoted decimal text, the way the profile hands
        // them to the scene.
        QCOMPARE(sceneValue(QString("ui_View.keyCodes.keyCodeOf(\"%1\", \"%2\")").arg(low).arg(high)),
                 QString::number(code));
        QCOMPARE(sceneValue(QString("ui_View.keyCodes.bytesOf([%1])").arg(code)),
                 QString("[%1,%2]").arg(low).arg(high));
        if (kind == "key") {
            QCOMPARE(KeyCode::usageOf(code), field);
            QCOMPARE(sceneValue(QString("ui_View.keyCodes.usageOf(%1)").arg(code)), QString::number(field));
        }
        if (kind == "macro") {
            QCOMPARE(KeyCode::slotOf(code), field);
            QCOMPARE(KeyCode::repeatOf(code), repeat);
            // macroKey rebuilds the code from slot and repeat: slot 255 with repeat 15 gives
            // 0x4FFF.
            QCOMPARE(KeyCode::macroKey(field, repeat), code);
            QCOMPARE(sceneValue(QString("ui_View.keyCodes.slotOf(%1)").arg(code)), QString::number(field));
            QCOMPARE(sceneValue(QString("ui_View.keyCodes.macroKey(%1, %2)").arg(field).arg(repeat)),
                     QString::number(code));
        }
    }

    // What the scene hands over is cut as its own integer operators cut it.
    void sceneValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");

        // 300 keeps its low byte 44 and −1 becomes 255, so the code is 255 × 256 + 44 = 65324.
        QTest::newRow("profile values beyond a byte") << "keyCodeOf(300, -1)" << "65324";
        // Both hex texts are read, giving 0x41 × 256 + 5 = 0x4105 = 16645.
        QTest::newRow("profile values in 0x text") << "keyCodeOf(\"0x05\", \"0x41\")" << "16645";
        QTest::newRow("profile values that are no numbers") << "keyCodeOf(\"x\", undefined)" << "0";
        // Slot and repeat are cut to their fields: 261 keeps 5 and 17 keeps 1, which gives 0x4105
        // = 16645 again.
        QTest::newRow("slot and repeat beyond their fields") << "macroKey(261, 17)" << "16645";
        // Each code yields its low and high byte: −1 gives 255, 255; 65540 (0x10004) gives 4, 0;
        // 2.9 gives 2, 0; NaN and "x" give 0, 0.
        QTest::newRow("matrix of odd codes") << "bytesOf([0x4105, -1, 65540, 2.9, NaN, \"x\"])"
                                             << "[5,65,255,255,4,0,2,0,0,0,0,0]";
        QTest::newRow("empty matrix") << "bytesOf([])" << "[]";
        QTest::newRow("last plain usage") << "isUsage(255)" << "true";
        QTest::newRow("first code past the usages") << "isUsage(256)" << "false";
        QTest::newRow("negative code") << "isUsage(-1)" << "false";
    }

    void sceneValues()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        QCOMPARE(sceneValue("ui_View.keyCodes." + expression), value);
    }

    // Actions the scene writes with the published tags are the ones the
    // encoder sends.
    void tagsReachTheEncoder()
    {
        // The actions are built with the tags the scene publishes, a press, a release and a delay
        // of 100, so a tag that differs from the encoder's would change the bytes.
        const QString script = "[\"A\" + ui_View.keyCodes.downTag, \"A\" + ui_View.keyCodes.upTag, "
                               "\"100\" + ui_View.keyCodes.delayTag]";
        QQmlExpression e(engine.rootContext(), nullptr, script);
        const QStringList actions = e.evaluate().toStringList();
        QVERIFY2(!e.hasError(), qPrintable(e.error().toString()));
        QCOMPARE(actions.size(), 3);
        const QList<uchar> encoded = MacroEncoder::encode(actions, KeyCodeTable::build(shippedFile));
        // The three actions must encode to exactly these twelve bytes with the shipped key map.
        QCOMPARE(encoded, (QList<uchar>{0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x7F, 0x00, 0x00, 0x0A, 0x00, 0x00}));
    }
};

QTEST_MAIN(TestKeyCodes)
#include "tst_keycodes.moc"
