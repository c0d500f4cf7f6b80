/*
 * Keeps the one notice the window shows, whose kind selects how render() builds its title and text
 * from NoticeTexts, along with the keyboard indicator and a timed confirmation. Device outcomes,
 * storage problems, profile switches and keyboard differences each call show() with a kind.
 * dismissNotice() clears the notice, and choose() answers a differences notice. Each notice's
 * inputs are kept so render() can rebuild it in a new language.
 */
#include "bridge/WindowNotices.h"

WindowNotices::WindowNotices(QObject* parent)
    : QObject(parent)
{
    // Single-shot, so the confirmation lasts confirmMs after each successful Apply; the timeout
    // emits confirmChanged so bindings see the timer stopped.
    confirmTimer.setSingleShot(true);
    confirmTimer.setInterval(confirmMs);
    connect(&confirmTimer, &QTimer::timeout, this, &WindowNotices::confirmChanged);
}

void WindowNotices::setLanguage(const LanguageFile& file, const QString& code)
{
    texts = NoticeTexts::from(file);
    languageCode = code;
    // Rebuilds the shown notice's title and text in the new language before the signals fire.
    render();
    emit languageChanged();
    emit keyboardChanged();
    emit noticeChanged();
    emit confirmChanged();
}

void WindowNotices::setKeyboard(int state)
{
    if (state == keyboardState)
        return;
    keyboardState = state;
    emit keyboardChanged();
}

void WindowNotices::setKeyboardModel(const QString& product, const QString& maker, const QString& firmware)
{
    if (product == modelName && maker == modelMaker && firmware == modelFirmware)
        return;
    modelName = product;
    modelMaker = maker;
    modelFirmware = firmware;
    emit keyboardChanged();
}

QString WindowNotices::keyboardDetail() const
{
    // The detail appears only when connected with known firmware; a missing name or maker reads as
    // "Q3" or "?".
    if (keyboardState != Connected || modelFirmware.isEmpty())
        return {};
    return texts.value("keyboardDetail")
        .arg(modelName.isEmpty() ? QStringLiteral("Q3") : modelName,
             modelMaker.isEmpty() ? QStringLiteral("?") : modelMaker, modelFirmware);
}

bool WindowNotices::noticeInforms() const
{
    static const QStringList informing{"profileSaved", "macroSaved", "macroLoaded", "followedQuiet"};
    // Offline notices and these messages inform rather than warn.
    return kind == "offline" || (kind == "message" && informing.contains(message));
}

bool WindowNotices::isApply(const QString& action)
{
    return action == "allSave" || action == "lighting" || action == "keys" || action == "backlighting";
}

void WindowNotices::actionFinished(const DeviceAction::Outcome& outcome)
{
    if (outcome.ok) {
        // The same kind of write went through: its notice has done its job.
        const bool sameKind = kind == "failure" || kind == "offline";
        // A later success of the same action, or an allSave, closes a failure or offline notice;
        // other notices stay.
        if (sameKind && (failedAction == outcome.action || outcome.action == "allSave"))
            dismissNotice();
        // The confirmation needs an Apply that transferred something, so an Apply that sent
        // nothing shows none.
        if (isApply(outcome.action) && outcome.transfers > 0) {
            confirmTimer.start();
            emit confirmChanged();
        }
        return;
    }
    if (confirmTimer.isActive()) {
        confirmTimer.stop();
        emit confirmChanged();
    }
    failedPart = outcome.part;
    failedReason = outcome.reason;
    alsoFailed = outcome.failed;
    // The main part is removed so it is not listed again among the other parts that failed.
    alsoFailed.removeAll(outcome.part);
    sentParts = outcome.sent;
    if (outcome.reason == TransferFailure::NoKeyboard) {
        // A switch or a macro without a keyboard needs no notice: the
        // indicator says the keyboard is not there, the program keeps them.
        if (isApply(outcome.action) || outcome.action == "gamingMode") {
            // An offline notice does not replace a storage or failure notice already shown.
            if (kind != "storage" && kind != "failure")
                show("offline", outcome.action);
        }
        return;
    }
    show("failure", outcome.action);
}

void WindowNotices::storageProblem(const QString& folder)
{
    storageFolder = folder;
    show("storage", QString());
}

QStringList WindowNotices::noticeChoices() const
{
    return kind == "differences" ? texts.differenceChoices() : QStringList();
}

void WindowNotices::keyboardSwitched(int profile, bool nothingSent)
{
    const QString name = NoticeTexts::profileName(profile);
    showMessage(nothingSent ? "followed" : "followedQuiet", {name});
}

void WindowNotices::showMessage(const QString& key, const QStringList& args)
{
    message = key;
    messageArgs = args;
    show("message", QString());
}

void WindowNotices::showDifferences(int profile, const KeyboardDifferences::Found& differences)
{
    // The switch that led to this reading stays said.
    if (kind == "message" && message.startsWith("followed")) {
        leadKey = message;
        leadArgs = messageArgs;
    } else if (kind != "differences") {
        leadKey.clear();
    }
    differentProfile = profile;
    found = differences;
    show("differences", QString());
}

void WindowNotices::dropDifferences()
{
    if (kind == "differences")
        dismissNotice();
}

void WindowNotices::choose(int index)
{
    // Only a differences notice has choices, so choose() is ignored for any other kind.
    if (index < 0 || index >= noticeChoices().size())
        return;
    // Dismissed before the signal, so a handler that shows a new notice does not have it cleared
    // afterwards.
    dismissNotice();
    emit choiceMade(index);
}

void WindowNotices::dismissNotice()
{
    if (kind.isEmpty())
        return;
    kind.clear();
    failedAction.clear();
    message.clear();
    leadKey.clear();
    title.clear();
    text.clear();
    emit noticeChanged();
}

void WindowNotices::clear()
{
    dismissNotice();
    if (confirmTimer.isActive()) {
        confirmTimer.stop();
        emit confirmChanged();
    }
}

void WindowNotices::show(const QString& newKind, const QString& action)
{
    // Any other kind drops the lead, so it cannot reappear with a later differences notice.
    if (newKind != "differences")
        leadKey.clear();
    kind = newKind;
    failedAction = action;
    render();
    emit noticeChanged();
}

void WindowNotices::render()
{
    if (kind == "failure") {
        title = NoticeTexts::isRead(failedPart) ? texts.readFailureTitle() : texts.failureTitle();
        text = texts.failure(failedPart, failedReason, alsoFailed, sentParts);
    } else if (kind == "offline") {
        title = texts.offlineTitle();
        text = texts.offline(failedAction);
    } else if (kind == "storage") {
        title = texts.storageTitle();
        text = texts.storage(storageFolder);
    } else if (kind == "differences") {
        title = texts.differencesTitle();
        text = texts.differences(differentProfile, found);
        // E.g. "The keyboard switched to P03 itself; nothing was sent. Apply again to send to P03.
        // The keyboard and profile P03 differ in: …".
        if (!leadKey.isEmpty())
            text = texts.message(leadKey, leadArgs) + " " + text;
    } else if (kind == "message") {
        title = texts.value(message + "Title");
        text = texts.message(message, messageArgs);
    }
}
