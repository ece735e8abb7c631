#include "vcl/detail/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "vcl/desktop/desktop.h"

namespace vcl {

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kZeroWidthSpace(0x200B);
// More than any screen shows: a longer text is cut before it is laid out,
// which keeps the box quick for texts of megabytes.
constexpr qsizetype kMostShown = 4096;
// Room beside the title for the frame's icon and buttons.
constexpr int kCaptionAllowance = 110;
// What the window manager's frame may add around the box.
constexpr int kFrameAllowance = 40;

bool IsBlank(QChar c) { return c.isSpace() || c == kZeroWidthSpace; }

}  // namespace

QString AbbreviateMiddle(const QString& text, qsizetype keep) {
    if (text.size() <= keep) return text;
    keep = std::max<qsizetype>(keep, 1) - 1;
    qsizetype head = keep - keep / 2;
    qsizetype tail = text.size() - keep / 2;
    if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
    if (tail < text.size() && text.at(tail).isLowSurrogate()) ++tail;
    return text.left(head) + kEllipsis + text.mid(tail);
}

QString BreakableRuns(const QString& text, const QFontMetrics& metrics, int width) {
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        if (IsBlank(text.at(start))) {
            while (end < text.size() && IsBlank(text.at(end))) ++end;
            result += QStringView(text).mid(start, end - start);
            start = end;
            continue;
        }
        while (end < text.size() && !IsBlank(text.at(end))) ++end;
        const QStringView run = QStringView(text).mid(start, end - start);
        if (metrics.horizontalAdvance(run.toString()) <= width) {
            result += run;
        } else {
            for (qsizetype i = 0; i < run.size(); ++i) {
                result += run.at(i);
                if (!run.at(i).isHighSurrogate()) result += kZeroWidthSpace;
            }
        }
        start = end;
    }
    return result;
}

ErrorBox::ErrorBox(const QString& caption, const QString& text, TMessageBoxIcon picture)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      text_(text) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    int column = 0;
    if (picture == TMessageBoxIcon::Error) {
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
        icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // An unnamed image tells a screen reader nothing; in the box's language.
        icon->setAccessibleName(QStringLiteral("Error"));
        grid->addWidget(icon, 0, column++, Qt::AlignTop);
        grid->addItem(new QSpacerItem(7, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, column++);
    }
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setWordWrap(true);
    // A screen reader reads the whole text, not the shortened one.
    label_->setAccessibleName(text_);
    grid->addWidget(label_, 0, column, 1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(
        style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 1, 0, 1, column + 1);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The row makes its first button its focus proxy as it lays them out: a
    // proxied widget counts as focused with it, and screen readers would
    // find two focused objects. The button is in the focus chain anyway.
    buttons->setFocusProxy(nullptr);
    buttons_ = buttons;
}

QString ErrorBox::ShownText() const { return label_->text().remove(kZeroWidthSpace); }

QString ErrorBox::CopyText() const {
    const QString line = QStringLiteral("---------------------------\n");
    QString copied = line + windowTitle() + u'\n' + line + text_ + u'\n' + line;
    for (QAbstractButton* button : static_cast<QDialogButtonBox*>(buttons_)->buttons())
        copied += button->text().remove(u'&') + QStringLiteral("   ");
    return copied + u'\n' + line;
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopyText());
        return;
    }
    QDialog::keyPressEvent(event);
}

void ErrorBox::done(int result) {
    if (dismissing_) std::exchange(dismissing_, nullptr)();
    QDialog::done(result);
}

void ErrorBox::showEvent(QShowEvent* event) {
    // The program's one task-bar entry stays its main window's. Coming back
    // from the iconic state, the box is the manager's, and its properties too.
    if (!event->spontaneous()) desktop::Desktop().PrepareToMap(this, desktop::TTaskBarEntry::None);
    QDialog::showEvent(event);
}

void ErrorBox::FitInto(const QRect& area) {
    // Wide enough for a sentence, wider only for a word that needs it, and
    // never wider or taller than the area.
    const int widest = std::max(area.width() - kFrameAllowance, 100);
    const int wordLimit = area.width() <= 1024 ? widest : std::min(area.width() - 480, 1000);
    const int sentenceLimit = std::min(area.width() / 2, 500);
    const int highest = std::max(area.height() - kFrameAllowance, 100);
    const QFontMetrics metrics = label_->fontMetrics();
    const int others = layout()->totalSizeHint().width() - label_->sizeHint().width();
    const int titleWidth = metrics.horizontalAdvance(windowTitle()) + kCaptionAllowance;

    qsizetype keep = kMostShown;
    for (;;) {
        const QString shown = AbbreviateMiddle(text_, keep);
        int lineWidth = 0;
        int runWidth = 0;
        for (const QStringView line : QStringView(shown).split(u'\n')) {
            lineWidth = std::max(lineWidth, metrics.horizontalAdvance(line.toString()));
            for (const QStringView run : line.split(u' ', Qt::SkipEmptyParts))
                runWidth = std::max(runWidth, metrics.horizontalAdvance(run.toString()));
        }
        int width = lineWidth;
        if (width > sentenceLimit) width = std::max(sentenceLimit, std::min(runWidth, wordLimit));
        width = std::min(width, widest - others);
        width = std::max(width, std::min(titleWidth, widest) - others);
        label_->setText(BreakableRuns(shown, metrics, width));
        label_->setFixedWidth(width);
        layout()->activate();
        const int boxWidth = std::min(layout()->totalSizeHint().width(), widest);
        const int boxHeight = layout()->hasHeightForWidth()
                                  ? layout()->totalHeightForWidth(boxWidth)
                                  : layout()->totalSizeHint().height();
        if (boxHeight <= highest || keep <= 64) {
            setFixedSize(boxWidth, std::min(boxHeight, highest));
            return;
        }
        // Too tall: keep a share of the text that fits, and a little less.
        keep = std::max<qsizetype>(64, std::min(shown.size(), keep) * highest / boxHeight * 9 / 10);
    }
}

}  // namespace vcl
