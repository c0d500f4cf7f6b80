/*
 * Builds a floating notice, shown as a child of the main window, that says the keyboard is
 * connected but this account cannot open it. texts() picks the wording: the language file's title,
 * text and font family, or built-in English when the title or the text is missing. The constructor
 * puts the title, a close button and the wrapped text into a fixed-width frame. It sizes the
 * frame's height from the wrapped text, centres it near the top of the window and shows it without
 * taking focus. Closing the notice deletes it.
 */
#include "app/AccessNotice.h"

#include "keyboard/LanguageFile.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const englishTitle = "The keyboard cannot be opened";
const char* const englishText =
    "The Q3 keyboard is connected, but this user is not allowed to use it. Install the "
    "q3config package, whose udev rule gives the person at this computer access, or reload "
    "the rule with \"sudo udevadm control --reload-rules && sudo udevadm trigger\". Then "
    "unplug the keyboard and plug it in again.";

// Width and distance from the window's top, in pixels.
constexpr int noticeWidth = 600;
constexpr int noticeTop = 76;

}

AccessNotice::Texts AccessNotice::texts(const QString& languageFolder, const QString& code)
{
    Texts t;
    // An empty code skips the language file entirely, so the English fallback below applies.
    if (!code.isEmpty()) {
        const LanguageFile file = LanguageFile::read(languageFolder, code);
        t.title = file.text("notice/accessTitle");
        t.text = file.text("notice/accessText");
        t.fontFamily = file.text("font/family");
    }
    // Title and text are replaced together, so a half-translated file never mixes two languages; a
    // font family read from the file is still kept.
    if (t.title.isEmpty() || t.text.isEmpty()) {
        t.title = englishTitle;
        t.text = englishText;
    }
    return t;
}

AccessNotice::AccessNotice(const Texts& texts, QWidget* window)
    : QFrame(window)
{
    setObjectName("accessNotice");
    // Makes the stylesheet's background and border paint on this frame itself.
    setAttribute(Qt::WA_StyledBackground, true);
    // The window's own style makes every child transparent; the notice
    // brings its own background.
    setStyleSheet(
        "#accessNotice { background: rgba(24, 26, 32, 238); border: 1px solid rgba(255, 170, 60, 200);"
        " border-left: 5px solid rgb(255, 150, 40); border-radius: 6px; }"
        "#accessNotice QLabel { background: transparent; color: rgb(236, 236, 236); }"
        "#accessNotice QLabel#accessNoticeTitle { color: rgb(255, 190, 100); }"
        "#accessNotice QPushButton { background: transparent; color: rgb(200, 200, 200); border: none;"
        " font-size: 16px; padding: 0 4px; }"
        "#accessNotice QPushButton:hover { color: white; }");

    QFont font = this->font();
    if (!texts.fontFamily.isEmpty())
        font.setFamily(texts.fontFamily);
    // The pixel size is set after the family, so a language's font keeps the notice's 13 px; the
    // title copies this font and raises it to bold 15 px.
    font.setPixelSize(13);
    setFont(font);

    titleLabel = new QLabel(texts.title, this);
    titleLabel->setObjectName("accessNoticeTitle");
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    titleLabel->setFont(titleFont);

    textLabel = new QLabel(texts.text, this);
    textLabel->setObjectName("accessNoticeText");
    textLabel->setWordWrap(true);
    // Selectable so the user can copy the shell command out of the text.
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* close = new QPushButton(QString::fromUtf8("\u2715"), this);
    close->setObjectName("accessNoticeClose");
    close->setCursor(Qt::PointingHandCursor);
    // A notice never takes the keyboard from the scene (macro recording).
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Together with the connection above, a click on the close button deletes the notice, so a
    // later findChild no longer finds it.
    setAttribute(Qt::WA_DeleteOnClose, true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(titleLabel, 1);
    heading->addWidget(close, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 10, 14);
    layout->setSpacing(6);
    layout->addLayout(heading);
    layout->addWidget(textLabel);

    // The wrapped text decides the height at the notice's width.
    setFixedWidth(noticeWidth);
    // The layout must be activated before it is asked for its height.
    layout->activate();
    // Height of the wrapped text at 600 px, margins and title row included.
    setFixedHeight(layout->totalHeightForWidth(noticeWidth));
    const int windowWidth = window ? window->width() : noticeWidth;
    // A window 1000 px wide gives x = (1000 - 600) / 2 = 200; one 500 px wide gives -50, clamped
    // to 0. Without a window the width counts as 600, so x is 0.
    move(qMax(0, (windowWidth - noticeWidth) / 2), noticeTop);
    setFocusPolicy(Qt::NoFocus);
    // The window keeps the keyboard focus while the notice appears.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    raise();
    show();
}

QString AccessNotice::title() const
{
    return titleLabel->text();
}

QString AccessNotice::text() const
{
    return textLabel->text();
}

void AccessNotice::mousePressEvent(QMouseEvent* event)
{
    // A press on the notice must not start a window drag in the scene below.
    event->accept();
}
