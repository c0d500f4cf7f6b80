#include "bridge/myQQuickView.h"

#include "bridge/AppSettingsFile.h"
#include "bridge/BridgeLog.h"
#include "bridge/KeyCodeTable.h"
#include "bridge/KeyLabels.h"
#include "bridge/LanguageFiles.h"
#include "bridge/MacroPageTexts.h"
#include "bridge/SceneAccessible.h"
#include "bridge/SceneCall.h"
#include "bridge/SceneTexts.h"
#include "bridge/SoundEffects.h"
#include "bridge/UserDialogs.h"
#include "bridge/WindowNotices.h"
#include "device/Hid_Thread.h"
#include "keyboard/DeviceConversions.h"
#include "keyboard/KeyboardAdoption.h"
#include "keyboard/KeyCode.h"
#include "keyboard/KeyMatrix.h"
#include "keyboard/MacroEncoder.h"
#include "keyboard/UnsentParts.h"
#include "storage/DataFileCheck.h"
#include "storage/DataPaths.h"
#include "storage/FileReplace.h"
#include "storage/SettingsCommit.h"
#include "storage/StaleLockFiles.h"
#include "storage/StorageLog.h"
#include "storage/StorageReport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <map>

namespace {
const QString settingFolder = DataPaths::settingFolder();
const QString apConfigFile = DataPaths::appSettings();
const QString apConfigDefaultFile = DataPaths::appSettingsDefault();
const QString defaultProfileFile = DataPaths::defaultProfile();
const QString hwDefFile = DataPaths::hardwareDefinition();
const QString keyCodeDefFile = DataPaths::keyCodeDefinition();
const QString macroFolder = DataPaths::macroFolder();
const QString languageFolder = DataPaths::languageFolder();
const QString imageFolder = DataPaths::imageFolder();
// A saved macro is sent again at once only when bound to one of the first
// slots.
constexpr int resentMacroSlots = 17;
// The picture option that stores a picture in the profile without sending it.
constexpr int storeOnly = 255;
// How long a comparison waits for a running user action.
constexpr int compareRetryMs = 200;

// Where file dialogs open: the desktop, else the documents, else home.
QString desktopFolder()
{
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

// A file name typed without an extension gets the one of its kind.
QString withSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + "." + suffix : path;
}
}

myQQuickView::myQQuickView(QWidget* parent)
    : QQuickWidget(parent)
    , macroLibrary(macroFolder)
{
    // The window is translucent; the scene draws its own background.
    setClearColor(Qt::transparent);
    setAttribute(Qt::WA_TranslucentBackground);
    // The scene's keys: the view takes the focus by Tab and by click, and a
    // screen reader finds the scene's items below it.
    setFocusPolicy(Qt::StrongFocus);
    SceneAccessible::installFactory(staticMetaObject.className());

    sounds = new SoundEffects(this);
    keyCodes = new KeyCodeTable(this);
    keyLabels = new KeyLabels(keyCodes, [this](int slot) { return macroLibrary.nameBoundTo(slot); }, this);
    notices = new WindowNotices(this);
    macroTexts = new MacroPageTexts(this);
    hints = new SceneTexts(this);
    connect(&StorageReport::instance(), &StorageReport::changesNotKept, notices,
            [this](const QString& folder) { notices->storageProblem(folder); }, Qt::QueuedConnection);
    connect(notices, &WindowNotices::choiceMade, this, &myQQuickView::differenceChosen);
    lookAgain.setSingleShot(true);
    connect(&lookAgain, &QTimer::timeout, this, &myQQuickView::compareWithKeyboard);
    // Macro files added, renamed or deleted outside the program: the keys'
    // labels name what the folder holds.
    QDir().mkpath(macroFolder);
    macroFolderWatch.addPath(macroFolder);
    connect(&macroFolderWatch, &QFileSystemWatcher::directoryChanged, keyLabels, &KeyLabels::macrosChanged);

    layout = Layout::read(hwDefFile);
    keyNames = KeyNames::read(keyCodeDefFile);
    const Layout& limits = layout;
    hwMode = limits.hwMode;
    maxMacro = limits.maxMacro;
    maxProfile = limits.maxProfile;
    if (!limits.usable)
        DataFileCheck::report("hardware definition", hwDefFile, limits.problem,
                              "No macro or profile file is touched.");

    StaleLockFiles::removeUnheld({settingFolder, macroFolder});
    reportUnusableFiles();
    initMacroIni(maxMacro);
    openApConfig();
    // A profile file that could not be read is said in the window too.
    QStringList setAside;
    for (const ProfileStore::SetAside& file : profiles.open(maxProfile, settingFolder)) {
        setAside << (file.keptAs.isEmpty()
                         ? NoticeTexts::profileName(file.profile + 1)
                         : QString("%1 (“%2”)").arg(NoticeTexts::profileName(file.profile + 1),
                                                    QFileInfo(file.keptAs).fileName()));
    }
    if (!setAside.isEmpty())
        notices->showMessage("profileSetAside", {setAside.join(", ")});
}

myQQuickView::~myQQuickView() = default;

// Settings the reader must not be given are not read: the scene gets no
// entries and keeps its own defaults, and the file stays until the user saves.
void myQQuickView::openApConfig()
{
    delete apConfigSettings;
    apConfigSettings = AppSettingsFile::open(apConfigFile, this);
}

void myQQuickView::reportUnusableFiles()
{
    const auto tell = [](const char* what, const QString& file, const QString& problem,
                         const char* consequence) {
        if (!problem.isEmpty())
            DataFileCheck::report(what, file, problem, consequence);
    };
    tell("key name table", keyCodeDefFile, keyNames.problem,
         "Keys are shown by number and macros are sent without their keys.");
    tell("settings file", apConfigFile, AppSettingsFile::problem(apConfigFile),
         "The scene's own defaults are used until the settings are saved.");
    tell("factory settings file", apConfigDefaultFile, AppSettingsFile::problem(apConfigDefaultFile),
         "Resetting the settings keeps them as they are.");
    tell("default profile", defaultProfileFile, DataFileCheck::unreadable(defaultProfileFile),
         "Resetting a profile keeps it as it is.");
}

void myQQuickView::queueSceneCall(const char* function, const QVariantList& args)
{
    callScene(rootObject(), function, args, Qt::QueuedConnection);
}

void myQQuickView::notifyKeyboard(uchar isDown, uchar usbCode)
{
    queueSceneCall("detectKeyboard", {bool(isDown), int(usbCode)});
}

// Positions left of or above the primary screen reach the scene as their
// unsigned 32-bit equivalents.
void myQQuickView::notifyMouse(uchar isDown, uchar code, int x, int y)
{
    queueSceneCall("detectMouse", {bool(isDown), uint(code), uint(x), uint(y)});
}

// The report belongs to the profile the keyboard is on. Set on the
// keyboard, it is newer than any lighting the program had not sent yet.
void myQQuickView::storeLightingReport(const QVariantList& ledType)
{
    const int elsewhere = keyboardProfileElsewhere();
    if (elsewhere >= 0)
        follow(elsewhere, false);
    profiles.holdWrites();
    profiles.setValue(UnsentParts::valueKey(UnsentParts::Lighting), ledType);
    UnsentParts::clear(profiles, {UnsentParts::Lighting});
    profiles.releaseWrites();
    if (elsewhere < 0)
        zzzQuarel();
}

int myQQuickView::keyboardProfileElsewhere()
{
    if (!hidThread)
        return -1;
    uchar profile = profiles.curProfile;
    hidThread->hid_A1H_GetCurrentProfile(profile);
    // Without an answer the window's profile stands.
    if (hidThread->lastGetFailure() != TransferFailure::None)
        return -1;
    if (profile == profiles.curProfile || profile >= profiles.count())
        return -1;
    return profile;
}

void myQQuickView::follow(int profile, bool nothingSent)
{
    if (!profiles.select(profile))
        return;
    // A reading of the other profile must not be taken into this one.
    keyboardCheck.forget();
    notices->keyboardSwitched(profile + 1, nothingSent);
    // After the user action that found it has ended in the scene.
    QMetaObject::invokeMethod(this, &myQQuickView::keyboardProfileFollowed, Qt::QueuedConnection);
}

void myQQuickView::syncFW()
{
    if (hidThread) {
        ushort version = 0;
        uchar mode = hwMode;
        hidThread->hid_80H_GetFWVersion(version, mode);
        hwMode = mode;
        // Which keyboard the window talks to, for its indicator.
        const HidDevice device = hidThread->device(hidThread->currentDevice());
        notices->setKeyboardModel(device.product, device.manufacturer,
                                  version != 0 ? DeviceConversions::firmwareVersionText(version) : QString());
    }
    // Every keyboard of this kind uses layout 3, whatever it reports.
    hwMode = 3;
    // A profile the program keeps no file for is not taken. Once the scene
    // runs, a keyboard found on another profile is followed as a switch.
    const int elsewhere = keyboardProfileElsewhere();
    if (elsewhere >= 0 && sceneStarted)
        follow(elsewhere, false);
    else if (elsewhere >= 0)
        profiles.select(elsewhere);
    keyCodes->load(keyNames);
    // The drawn keys' legends name reassigned keys (KeyLabels).
    keyCodes->setKeys(layout.drawing(hwMode));
    usbCodeMap = keyCodes->macroCodes();
}

void myQQuickView::syncLed()
{
    if (!hidThread)
        return;
    beginDeviceAction("readBack");
    // A part the program changed and the keyboard has not taken yet is not
    // read over: the comparison with the keyboard offers the choice.
    QList<QPair<QString, QVariant>> readBack;
    if (!UnsentParts::isMarked(profiles, UnsentParts::Lighting)) {
        uchar v[7] = {};
        if (hidThread->hid_88H_GetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]))
            readBack.append({UnsentParts::valueKey(UnsentParts::Lighting), DeviceConversions::byteList(v, 7)});
        trackGet("readBack");
    }
    if (!UnsentParts::isMarked(profiles, UnsentParts::Colours)) {
        QByteArray table(64, '\0');
        if (hidThread->hid_B0H_GetSevenColor(reinterpret_cast<uchar*>(table.data())))
            readBack.append({UnsentParts::valueKey(UnsentParts::Colours),
                             DeviceConversions::sevenColoursFromDevice(table)});
        trackGet("readBack");
    }
    if (!readBack.isEmpty())
        profiles.setValues(readBack);
    endDeviceAction();
}

void myQQuickView::initUI()
{
    sceneStarted = true;
    queueSceneCall("initUI");
}

void myQQuickView::zzzQuarel()
{
    queueSceneCall("zzzQuarel");
}

void myQQuickView::runUI()
{
    queueSceneCall("run");
}

// Sounds

void myQQuickView::setEnableAudio(bool isEnable)
{
    sounds->audioEnabled = isEnable;
}

void myQQuickView::playMedia_Index(uchar index)
{
    sounds->playIndex(index);
}

void myQQuickView::playMedia_Background()
{
    sounds->playBackground();
}

void myQQuickView::clearAllMedia()
{
    sounds->clearAll();
}

// Program settings

void myQQuickView::saveApConfig(QVariantList apConfigs)
{
    if (apConfigSettings->fileName().isEmpty()) {
        // The unreadable file is kept beside the new one, never written over.
        const QString kept = DataFileCheck::setAside(apConfigFile);
        if (kept.isEmpty())
            return;
        DataFileCheck::report("settings file", apConfigFile, DataFileCheck::unreadable(kept),
                              QString("It is kept as \"%1\" and the settings are saved anew.").arg(kept));
        openApConfig();
    }
    AppSettingsFile::save(*apConfigSettings, apConfigs);
}

QVariantList myQQuickView::loadApConfig()
{
    return AppSettingsFile::load(*apConfigSettings);
}

void myQQuickView::resetApconfig()
{
    SettingsCommit::commit(*apConfigSettings);
    // Without usable factory settings the current ones stay.
    if (!AppSettingsFile::problem(apConfigDefaultFile).isEmpty())
        return;
    if (!FileReplace::copyOverOrReport(apConfigDefaultFile, apConfigSettings->fileName()))
        return;
    openApConfig();
}

bool myQQuickView::getIsSkinShow()
{
    return AppSettingsFile::hasSkinChoice(imageFolder);
}

QString myQQuickView::getCustomFilePath()
{
    const QString path = UserDialogs::instance().openFile(
        this, tr("Open File"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Image Files(*.png)"));
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        UserDialogs::instance().warning(tr("%1").arg(globalMsgs.value(2)),
                                        QString("%1%2").arg(globalMsgs.value(3), path));
        return QString();
    }
    return path;
}

// Hardware and key code definitions

QVariantList myQQuickView::loadHWDef()
{
    return layout.drawing(hwMode);
}

QVariantList myQQuickView::loadUsbStr()
{
    return keyNames.names;
}

QVariantList myQQuickView::loadUsbCode()
{
    return keyNames.codes;
}

uchar myQQuickView::getMaxProfile()
{
    return maxProfile;
}

// Profiles

bool myQQuickView::loadProfile(int profile)
{
    const QString path = UserDialogs::instance().openFile(
        this, notices->phrase("dialogLoadProfile").arg(NoticeTexts::profileName(profile + 1)), desktopFolder(),
        tr("Profile(*.pf)"));
    if (path.isEmpty())
        return false;
    QString problem;
    if (!profiles.replaceWith(profile, path, &problem)) {
        if (!problem.isEmpty()) {
            DataFileCheck::report("profile file", path, problem, "The profile is kept as it is.");
            notices->showMessage("profileNotLoaded", {QFileInfo(path).fileName(), problem,
                                                      NoticeTexts::profileName(profile + 1)});
        }
        return false;
    }
    // What was loaded has not reached the keyboard.
    UnsentParts::markHeld(profiles, profile);
    return true;
}

QVariant myQQuickView::loadDefaultProfile(QString key)
{
    return QSettings(DataFileCheck::parsable(defaultProfileFile), QSettings::IniFormat).value(key);
}

void myQQuickView::saveProfile(int profile)
{
    const QString name = NoticeTexts::profileName(profile + 1);
    QString path = UserDialogs::instance().saveFile(this, notices->phrase("dialogSaveProfile").arg(name),
                                                    desktopFolder() + "/" + name + ".pf", tr("Profile(*.pf)"));
    if (path.isEmpty())
        return;
    path = withSuffix(path, "pf");
    // What the program holds for the profile, including changes not yet written back.
    profiles.flush(profile);
    if (FileReplace::copyOverOrReport(DataPaths::profile(profile + 1), path))
        notices->showMessage("profileSaved", {name, QFileInfo(path).fileName()});
}

bool myQQuickView::resetProfile(int profile)
{
    // A default profile that cannot be read leaves the profile as it is; it
    // was reported at start.
    if (!profiles.replaceWith(profile, defaultProfileFile))
        return false;
    UnsentParts::markHeld(profiles, profile);
    return true;
}

QVariantList myQQuickView::getKeydefine(QVariant matrixId)
{
    return profiles.value(keyGroup() + matrixId.toString(), 0).toList();
}

// Languages

QVariantMap myQQuickView::chkLanguages()
{
    return LanguageFiles::list(languageFolder);
}

QStringList myQQuickView::getGlobalStrings(QString langCode)
{
    // The file read once for the pages' strings and every text of the window.
    const LanguageFile loaded = LanguageFile::read(languageFolder, langCode);
    const QString file = LanguageFiles::fileOf(languageFolder, langCode);
    if (!loaded.verified && LanguageFiles::isSafeCode(langCode) && !reportedFiles.contains(file)) {
        reportedFiles.insert(file);
        const QString problem = DataFileCheck::unreadable(file);
        DataFileCheck::report("language file", file,
                              problem.isEmpty() ? QString("its check value does not match its strings") : problem,
                              "The keyboard is not written to until a valid language is chosen.");
    }
    globalMsgs = loaded.messages;
    languageCode = langCode;
    notices->setLanguage(loaded, langCode);
    macroTexts->setLanguage(loaded);
    hints->setLanguage(loaded, langCode);
    keyLabels->setLanguage(loaded);
    if (hidThread)
        hidThread->setStringsVerified(loaded.verified);
    return loaded.strings;
}

// Macros

void myQQuickView::loadMacroIniFromFile(QVariant name)
{
    QString path;
    if (!macroLibrary.pathOf(name.toString(), &path))
        return;
    const QString chosen = UserDialogs::instance().openFile(
        this, notices->phrase("dialogLoadMacro").arg(name.toString()), desktopFolder(), tr("Macro(*.mc)"));
    if (chosen.isEmpty() || !QFile::exists(path))
        return;
    const QString problem = DataFileCheck::unreadable(chosen);
    if (!problem.isEmpty()) {
        DataFileCheck::report("macro file", chosen, problem, "The macro is kept as it is.");
        return;
    }
    // The macro keeps its own keyboard slot: the slot written in the loaded
    // file belongs to whatever macro holds it here.
    const QVariantList kept = macroLibrary.loadConfig(name.toString());
    if (FileReplace::copyOverOrReport(chosen, path)) {
        const QVariantList loaded = macroLibrary.loadConfig(name.toString());
        macroLibrary.setConfig(name.toString(), {kept.value(0, -1), loaded.value(1, 1)},
                               hidThread ? hidThread->currentDevice() : 0);
        notices->showMessage("macroLoaded", {QFileInfo(chosen).fileName(), name.toString()});
    }
    keyLabels->macrosChanged();
}

void myQQuickView::saveMacroIniToFile(QVariant name)
{
    QString path;
    if (!macroLibrary.pathOf(name.toString(), &path) || !QFile::exists(path))
        return;
    const QString chosen = UserDialogs::instance().saveFile(
        this, notices->phrase("dialogSaveMacro").arg(name.toString()),
        desktopFolder() + "/" + name.toString() + ".mc", tr("Macro(*.mc)"));
    if (chosen.isEmpty())
        return;
    const QString file = withSuffix(chosen, "mc");
    if (FileReplace::copyOverOrReport(path, file))
        notices->showMessage("macroSaved", {name.toString(), QFileInfo(file).fileName()});
}

void myQQuickView::renameMacroIniFile(QVariant oldName, QVariant newName)
{
    const QString from = oldName.toString();
    const QString to = newName.toString();
    if (from != to && !macroLibrary.rename(from, to)) {
        // A long name is shown cut short.
        constexpr int shownName = 40;
        const QString shown = to.size() > shownName ? to.left(shownName) + "…" : to;
        notices->showMessage("macroNotRenamed", {shown, from});
    }
    keyLabels->macrosChanged();
}

void myQQuickView::initMacroIni(uchar maxMacro)
{
    QStringList unreadable;
    QStringList unbound;
    for (const QString& removed : macroLibrary.reconcile(maxMacro, &unreadable, &unbound))
        qCDebug(q3data) << "REMOVE:" << removed;
    if (!unbound.isEmpty())
        notices->showMessage("macrosUnbound", {unbound.join(", ")});
    for (const QString& file : unreadable)
        DataFileCheck::report("macro file", file, DataFileCheck::unreadable(file),
                              "It is left as it is and bound to no key slot.");
    keyLabels->macrosChanged();
}

QVariant myQQuickView::createMacroIni()
{
    const QString name = macroLibrary.create();
    keyLabels->macrosChanged();
    return name;
}

QVariant myQQuickView::deleteMacroIni(QVariant name)
{
    const bool removed = macroLibrary.remove(name.toString());
    keyLabels->macrosChanged();
    return removed;
}

QStringList myQQuickView::getMacroIniNames()
{
    return macroLibrary.fileNames();
}

QVariant myQQuickView::saveMacroIni(QVariant name, QStringList macros)
{
    const int index = macroLibrary.save(name.toString(), macros);
    if (index == MacroLibrary::notSaved)
        return false;
    // Only the first slots are kept in step with their files here.
    if (index >= 0 && index < resentMacroSlots)
        ui_10H_SetMacroKey(index, name);
    return true;
}

QStringList myQQuickView::loadMacroIni(QVariant name)
{
    return macroLibrary.load(name.toString());
}

QVariantList myQQuickView::loadMacroIniConfig(QVariant name)
{
    return macroLibrary.loadConfig(name.toString());
}

void myQQuickView::setMacroIniConfig(QVariant name, QVariantList config)
{
    macroLibrary.setConfig(name.toString(), config, hidThread ? hidThread->currentDevice() : 0);
    keyLabels->macrosChanged();
}

QList<uchar> myQQuickView::macroIncode(QStringList macros)
{
    return MacroEncoder::encode(macros, usbCodeMap);
}

void myQQuickView::ui_10H_SetMacroKey(QVariant macroId, QVariant name)
{
    if (!MacroLibrary::isSafeName(name.toString()))
        return;
    beginDeviceAction("macro");
    sendMacro(macroId.toInt(), name.toString());
    endDeviceAction();
}

void myQQuickView::sendMacro(int slot, const QString& name)
{
    if (holding())
        return;
    const QList<uchar> encoded = macroIncode(loadMacroIni(name));
    if (encoded.size() > MacroEncoder::deviceBufferSize) {
        // The keyboard keeps its previous macro.
        UserDialogs::instance().warning(tr("%1").arg(globalMsgs.value(0)),
                                        tr("%1").arg(globalMsgs.value(1)));
        return;
    }
    QByteArray buffer = MacroEncoder::deviceBuffer(encoded);
    if (hidThread) {
        hidThread->hid_10H_SetMacroKey(uchar(slot & 0xFF),
                                       reinterpret_cast<uchar*>(buffer.data()));
        trackSet("macro");
    }
}

// Device calls

void myQQuickView::ui_01H_SetReportRate(uchar rate)
{
    // The report rate belongs to the device of index 1 only.
    if (hidThread && hidThread->currentDevice() == 1)
        profiles.setValue("sensor/reportRate_Q4", int(rate));
}

bool myQQuickView::ui_02H_SetKeyboardMode(uchar mode)
{
    if (!hidThread)
        return false;
    beginDeviceAction("gamingMode");
    if (holding()) {
        endDeviceAction();
        return false;
    }
    // Option bytes 2 and 3 are the keyboard's own: without its answer they
    // are unknown, and nothing is sent rather than zeros written over them.
    uchar byte1 = 0, byte2 = 0, byte3 = 0;
    const bool known = hidThread->hid_82H_GetKeyboardoption(byte1, byte2, byte3);
    trackGet("gamingMode");
    TransferFailure why = hidThread->lastGetFailure();
    if (known) {
        hidThread->hid_02H_SetKeyboardoption(mode, byte2, byte3);
        trackSet("gamingMode");
        why = hidThread->waitForLastSet();
    }
    endDeviceAction();
    // Without a keyboard the mode is an edit like any other: the profile
    // keeps it, and the comparison with the keyboard offers to send it once
    // the keyboard is there.
    const bool taken = (known && why == TransferFailure::None) || why == TransferFailure::NoKeyboard;
    // The profile remembers the mode it is used with, to tell when the
    // keyboard holds another.
    if (taken)
        profiles.setValue(KeyboardAdoption::gamingModeKey, mode != 0 ? 1 : 0);
    return taken;
}

void myQQuickView::ui_04H_SetButtonSensitivity(uchar sens1)
{
    if (hidThread)
        hidThread->hid_04H_SetButtonSensitivity(sens1);
}

void myQQuickView::ui_08H_SetLEDType(uchar type, uchar brightness, uchar speed, uchar direction,
                                     uchar color, uchar bl0, uchar bl1)
{
    if (holding())
        return;
    const uchar v[7] = {type, brightness, speed, direction, color, bl0, bl1};
    // Marked until the keyboard took it (the action's end clears the mark).
    profiles.setValues({{UnsentParts::valueKey(UnsentParts::Lighting), DeviceConversions::byteList(v, 7)},
                        UnsentParts::markEntry(UnsentParts::Lighting)});
    if (hidThread) {
        hidThread->hid_08H_SetLEDType(type, brightness, speed, direction, color, bl0, bl1);
        trackSet("lighting");
    }
}

void myQQuickView::ui_0C0DH_SetKeyMatrix(QVariantList src256)
{
    if (holding())
        return;
    const QString group = keyGroup();
    QList<QPair<QString, QVariant>> entries;
    for (int i = 0; i < 128; ++i) {
        const int low = 2 * i < src256.size() ? src256.at(2 * i).toInt() : 0;
        const int high = 2 * i + 1 < src256.size() ? src256.at(2 * i + 1).toInt() : 0;
        entries.append({group + QString::number(i), QVariantList{low, high}});
    }
    profiles.setValues(entries);
    if (!hidThread)
        return;
    QByteArray matrix = DeviceConversions::keyMatrixForDevice(src256);
    uchar* bytes = reinterpret_cast<uchar*>(matrix.data());
    hidThread->hid_0CH_SetKeyMatrix_1(bytes);
    trackSet("keys");
    hidThread->hid_0DH_SetKeyMatrix_2(bytes + 128);
    trackSet("keys");
}

void myQQuickView::ui_12H_SetUserPicture(uchar index, uchar option, QVariantList src512)
{
    if (holding())
        return;
    QList<QPair<QString, QVariant>> values{{QString("userPicture/%1").arg(index), src512}};
    if (option != storeOnly)
        values.append(UnsentParts::markEntry(UnsentParts::Picture));
    profiles.setValues(values);
    if (option == storeOnly || !hidThread)
        return;
    std::array<QByteArray, 4> planes = DeviceConversions::userPicturePlanes(src512);
    for (uchar p = 0; p < 4; ++p) {
        hidThread->hid_12H_SetUserPicture(index, p, reinterpret_cast<uchar*>(planes[p].data()));
        trackSet("picture");
    }
}

void myQQuickView::ui_13H_SetRecoveryData()
{
    if (hidThread) {
        hidThread->hid_13H_SetRecoveryData();
        trackSet("recovery");
    }
}

void myQQuickView::ui_21H_SetCurrentProfile(int profile)
{
    const uchar id = uchar(profile & 0xFF);
    if (id >= profiles.count())
        return;
    if (!hidThread) {
        profiles.select(id);
        return;
    }
    hidThread->hid_21H_SetCurrentProfile(id);
    const TransferFailure why = hidThread->waitForLastSet();
    // Without a keyboard only the program's copy is switched, so its pages
    // can be edited; a keyboard that is there but did not switch keeps the
    // program on the profile it is on, so nothing read back from it is
    // stored as another profile's.
    if (why == TransferFailure::None || why == TransferFailure::NoKeyboard)
        profiles.select(id);
    trackSet("profile");
}

void myQQuickView::ui_30H_SetColor(QVariantList src21)
{
    if (holding())
        return;
    QByteArray table = DeviceConversions::sevenColourTable(src21);
    profiles.setValues({{UnsentParts::valueKey(UnsentParts::Colours), src21},
                        UnsentParts::markEntry(UnsentParts::Colours)});
    if (hidThread) {
        hidThread->hid_30H_SetSevenColor(reinterpret_cast<uchar*>(table.data()));
        trackSet("colours");
    }
}

QString myQQuickView::ui_80H_GetFWVersion()
{
    ushort version = 0;
    uchar mode = 0;
    if (hidThread)
        hidThread->hid_80H_GetFWVersion(version, mode);
    return DeviceConversions::firmwareVersionText(version);
}

QVariant myQQuickView::ui_80H_GetHWMode()
{
    return int(hwMode);
}

QVariant myQQuickView::ui_81H_GetReportRate()
{
    return 0;
}

QVariant myQQuickView::ui_82H_GetKeyboardMode()
{
    uchar byte1 = 0, byte2 = 0, byte3 = 0;
    if (hidThread && hidThread->hid_82H_GetKeyboardoption(byte1, byte2, byte3)
        && hidThread->lastGetFailure() == TransferFailure::None) {
        return int(byte1);
    }
    // Without the keyboard's answer: the mode the profile was last used with.
    return profiles.value(KeyboardAdoption::gamingModeKey, 0).toInt() != 0 ? 1 : 0;
}

QVariant myQQuickView::ui_84H_GetButtonSensitivity()
{
    uchar sens1 = 0;
    if (hidThread)
        hidThread->hid_84H_GetButtonSensitivity(sens1);
    return int(sens1);
}

QVariantList myQQuickView::ui_88H_GetLEDType()
{
    return profiles.value("color/ledType").toList();
}

QVariantList myQQuickView::ui_8C8DH_GetKeyMatrix()
{
    uchar matrix[256] = {};
    if (hidThread) {
        hidThread->hid_8CH_GetKeyMatrix_1(matrix);
        hidThread->hid_8DH_GetKeyMatrix_2(matrix + 128);
    }
    return DeviceConversions::byteList(matrix, 256);
}

QVariantList myQQuickView::ui_92H_GetUserPicture(uchar index)
{
    const QVariantList picture = profiles.value(QString("userPicture/%1").arg(index)).toList();
    if (picture.size() == 512)
        return picture;
    QVariantList zeros;
    zeros.reserve(512);
    for (int i = 0; i < 512; ++i)
        zeros.append(0);
    return zeros;
}

QVariant myQQuickView::ui_A1H_GetCurrentProfile()
{
    return int(profiles.curProfile);
}

QVariantList myQQuickView::ui_B0H_GetColor()
{
    return profiles.value("color/color").toList();
}

int myQQuickView::macroIncodeSize(QStringList macros)
{
    return macroIncode(macros).size();
}

int myQQuickView::macroIncodeLimit()
{
    return MacroEncoder::deviceBufferSize;
}

int myQQuickView::brightnessPosition(int storedBrightness)
{
    return DeviceConversions::brightnessPosition(storedBrightness);
}

int myQQuickView::brightnessToSend(int position, int storedBrightness)
{
    return DeviceConversions::brightnessToSend(position, storedBrightness);
}

// During an action the profile's writes wait in memory and go to its file
// once at the end, so no file write sits between two of the action's
// transfers.
//
// An action that writes the current profile first asks the keyboard which
// profile it is on: on another one, the action sends and stores nothing and
// the window follows the keyboard.
void myQQuickView::beginDeviceAction(QString name)
{
    static const QStringList profileWrites{"allSave", "lighting", "backlighting", "keys", "gamingMode", "macro"};
    if (!deviceAction.active())
        heldFor = profileWrites.contains(name) ? keyboardProfileElsewhere() : -1;
    deviceAction.begin(name);
    profiles.holdWrites();
}

void myQQuickView::endDeviceAction()
{
    if (!deviceAction.end()) {
        profiles.releaseWrites();
        return;
    }
    if (heldFor >= 0) {
        const DeviceAction::Outcome outcome = deviceAction.finish();
        profiles.releaseWrites();
        follow(heldFor, true);
        emit deviceActionFinished(outcome.action, false, "profile", int(TransferFailure::None));
        return;
    }
    // The marks of what reached the keyboard go in the action's one write.
    const DeviceAction::Outcome outcome = deviceAction.finish();
    UnsentParts::clearSent(profiles, outcome.sent);
    profiles.releaseWrites();
    reportAction(outcome);
}

void myQQuickView::sendAssignedMacros()
{
    std::map<int, QList<int>> assigned;  // slot → the positions of the keys pointing at it
    const QVector<int> codes = profiles.keyCodes(profiles.curProfile, keyGroup());
    for (int i = 0; i < codes.size(); ++i) {
        if (KeyCode::isMacro(codes.at(i)))
            assigned[KeyCode::slotOf(codes.at(i))] << i;
    }
    QStringList gone;
    for (const auto& entry : assigned) {
        const QString name = macroLibrary.nameBoundTo(entry.first);
        if (!name.isEmpty()) {
            ui_10H_SetMacroKey(entry.first, name);
            continue;
        }
        QStringList keys;
        for (const int position : entry.second)
            keys << keyNameAt(position);
        gone << QString("%1 (%2)").arg(keys.join(", ")).arg(entry.first);
    }
    // A key left on a slot no macro file holds any more is said, not skipped.
    if (!gone.isEmpty())
        notices->showMessage("macroGone", {gone.join("; ")});
}

int myQQuickView::bindMacroToFreeSlot(const QString& name)
{
    // A slot any profile's keys point at is not free.
    constexpr int anySlot = 256;
    QList<int> used;
    for (int p = 0; p < profiles.count(); ++p)
        used += KeyMatrix(profiles.keyCodes(p, keyGroup())).macroSlots(anySlot);
    const int slot = macroLibrary.freeSlot(maxMacro, used);
    if (slot < 0 || !macroLibrary.bindTo(name, slot, hidThread ? hidThread->currentDevice() : 0)) {
        notices->showMessage(slot < 0 ? "noFreeSlot" : "macroNotBound", {name});
        return -1;
    }
    keyLabels->macrosChanged();
    return slot;
}

void myQQuickView::compareWithKeyboard()
{
    lookAgain.stop();
    if (!hidThread)
        return;
    // Reached while a user action waits for the link: its transfers are
    // not over, so the keyboard is read once they are.
    if (deviceAction.active()) {
        lookAgain.start(compareRetryMs);
        return;
    }
    beginDeviceAction("compare");
    const bool firstContact = profileNeverWritten();
    KeyboardDifferences::Found found = keyboardCheck.run(checkSources());
    endDeviceAction();
    // A profile the program has never written to takes the keyboard's keys
    // without asking; only what touches the shared macro library is asked.
    if (found.any() && firstContact && (found.keys || found.gamingMode)) {
        KeyboardAdoption::Result taken;
        found = keyboardCheck.adoptKeys(checkSources(), &taken);
        for (const QString& problem : taken.problems)
            qCWarning(q3bridge).noquote() << "taking what the keyboard holds:" << problem;
        emit keyboardSideTaken();
    }
    if (found.any()) {
        nameDifferences(found);
        notices->showDifferences(profiles.curProfile + 1, found);
    }
    else
        notices->dropDifferences();
}

void myQQuickView::nameDifferences(KeyboardDifferences::Found& found) const
{
    // A few keys are named; the notice counts the rest.
    constexpr int namedKeys = 3;
    for (auto it = found.differingKeys.constBegin();
         it != found.differingKeys.constEnd() && found.namedKeys.size() < namedKeys; ++it) {
        const int here = it.value().first;
        const int there = it.value().second;
        found.namedKeys.append({keyNameAt(it.key()), keyLabels->labelOf(here, ~here), keyLabels->labelOf(there, ~there)});
    }
    for (const int slot : found.macroSlots)
        found.macroNames.insert(slot, macroLibrary.nameBoundTo(slot));
}

bool myQQuickView::profileNeverWritten() const
{
    QSettings* s = profiles.current();
    if (!s)
        return false;
    s->beginGroup(QString("keydefine%1").arg(hwMode));
    const bool keys = !s->childKeys().isEmpty();
    s->endGroup();
    return !keys && !UnsentParts::anyMarked(profiles) && !s->contains(KeyboardAdoption::gamingModeKey);
}

QString myQQuickView::keyGroup() const
{
    return QString("keydefine%1/").arg(hwMode);
}

QString myQQuickView::keyNameAt(int position) const
{
    const QVariant code = keyCodes->codeOfMatrix(position);
    const QString name = code.isValid() ? keyCodes->shortNameOf(code.toInt()) : QString();
    return name.isEmpty() ? QString("#%1").arg(position) : name;
}

void myQQuickView::keyboardLost()
{
    lookAgain.stop();
    keyboardCheck.forget();
    notices->dropDifferences();
}

KeyboardCheck::Sources myQQuickView::checkSources()
{
    KeyboardCheck::Sources sources;
    sources.hid = hidThread;
    sources.profiles = &profiles;
    sources.library = &macroLibrary;
    sources.keyGroup = keyGroup();
    sources.defaults = layout.defaultCodes(hwMode, KeyboardDifferences::positions);
    sources.keyCodes = usbCodeMap;
    sources.slotCount = maxMacro;
    sources.deviceIndex = hidThread ? hidThread->currentDevice() : 0;
    sources.afterRead = [this] { trackGet("compare"); };
    return sources;
}

void myQQuickView::differenceChosen(int choice)
{
    if (choice == WindowNotices::UseKeyboard) {
        const KeyboardAdoption::Result result = keyboardCheck.adopt(checkSources());
        for (const QString& problem : result.problems)
            qCWarning(q3bridge).noquote() << "taking what the keyboard holds:" << problem;
        for (const QString& name : result.newMacros)
            qCInfo(q3bridge).noquote() << "macro file" << name << "made from the keyboard's slot";
        keyLabels->macrosChanged();
        emit keyboardSideTaken();
    } else if (choice == WindowNotices::SendProfile) {
        const int mode = keyboardCheck.expectedGamingMode();
        keyboardCheck.forget();
        emit profileSideWanted(mode);
    }
}

template<typename Outcome>
void myQQuickView::track(const char* part, const Outcome& outcome)
{
    const QString name = QString::fromLatin1(part);
    const bool own = !deviceAction.active();
    if (own)
        deviceAction.begin(name);
    deviceAction.add(name, outcome);
    if (own && deviceAction.end())
        finishAction();
}

void myQQuickView::trackSet(const char* part)
{
    if (hidThread)
        track(part, hidThread->lastSetOutcome());
}

void myQQuickView::trackGet(const char* part)
{
    if (hidThread)
        track(part, hidThread->lastGetFailure());
}

void myQQuickView::finishAction()
{
    const DeviceAction::Outcome outcome = deviceAction.finish();
    UnsentParts::clearSent(profiles, outcome.sent);
    reportAction(outcome);
}

void myQQuickView::reportAction(const DeviceAction::Outcome& outcome)
{
    if (!outcome.ok) {
        const QString line = QString("%1 failed at %2: %3")
                                 .arg(outcome.action, outcome.part,
                                      QString::fromLatin1(transferFailureName(outcome.reason)));
        // Without a keyboard every action fails the same way: the indicator says so.
        if (outcome.reason == TransferFailure::NoKeyboard)
            qCDebug(q3bridge).noquote() << line;
        else
            qCWarning(q3bridge).noquote() << line;
    }
    notices->actionFinished(outcome);
    // What was just sent may have settled a difference on screen, or made
    // its reading stale: the keyboard is read again before a choice uses it.
    if (outcome.action != "compare" && outcome.transfers > 0 && notices->noticeKind() == "differences")
        lookAgain.start(0);
    emit deviceActionFinished(outcome.action, outcome.ok, outcome.part, int(outcome.reason));
}

QObject* myQQuickView::macroTextsObject() const
{
    return macroTexts;
}

QObject* myQQuickView::noticesObject() const
{
    return notices;
}

QObject* myQQuickView::hintsObject() const
{
    return hints;
}

QObject* myQQuickView::keyCodesObject() const
{
    return keyCodes;
}

QObject* myQQuickView::keyLabelsObject() const
{
    return keyLabels;
}
