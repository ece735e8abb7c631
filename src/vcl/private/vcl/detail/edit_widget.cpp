#include "vcl/detail/edit_widget.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

#include "vcl/detail/line_words.h"

namespace vcl {

EditWidget::EditWidget() {
    // No limit of its own: as long as the text can be.
    setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { KeepFirstPastedLine(); });
    // Each tick of Qt's caret blink asks where the caret is in the line: while
    // the text is long, the timers of QLineEdit's own parts are held back
    // (eventFilter) and the caret blinks on a timer of the box's.
    for (QObject* part : children()) {
        if (!part->isWidgetType()) part->installEventFilter(this);
    }
    caretBlink_.callOnTimeout(this, [this] {
        caretShown_ = !caretShown_;
        update();
    });
    QObject::connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        ShowCaret();
        ChangedFromOutside(false);
    });
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        ShowCaret();
        ChangedFromOutside(true);
    });
    QObject::connect(this, &QLineEdit::selectionChanged, this, [this] {
        ShowCaret();
        ChangedFromOutside(false);
    });
}

QString EditWidget::Whole() const {
    if (!Windowed()) return text();
    return before_ + text() + after_;
}

qsizetype EditWidget::WholeLength() const { return before_.size() + text().size() + after_.size(); }

qsizetype EditWidget::Caret() const { return PartStart() + cursorPosition(); }

qsizetype EditWidget::QtAnchor() const {
    if (!hasSelectedText()) return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

qsizetype EditWidget::Anchor() const { return farAnchor_ ? *farAnchor_ : PartStart() + QtAnchor(); }

QString EditWidget::SelectedWhole() const {
    if (!farAnchor_) return selectedText();
    const qsizetype start = std::min(Caret(), Anchor());
    return Whole().mid(start, std::max(Caret(), Anchor()) - start);
}

void EditWidget::SetWhole(const QString& text) {
    undo_.clear();
    redo_.clear();
    Reslice(text, 0, 0, false);
}

void EditWidget::Select(qsizetype anchor, qsizetype caret) {
    const qsizetype start = PartStart();
    const qsizetype end = start + text().size();
    const bool inPart = caret >= start && caret <= end &&
                        (before_.isEmpty() || caret - start >= kMargin) &&
                        (after_.isEmpty() || end - caret >= kMargin);
    if (inPart) {
        ShowSelection(anchor, caret);
    } else {
        Reslice(Whole(), caret, anchor);
    }
}

void EditWidget::SelectWhole() {
    if (!Long()) {
        selectAll();
    } else {
        Select(0, WholeLength());
    }
}

void EditWidget::Reslice(const QString& whole, qsizetype caret, qsizetype anchor,
                         bool keepQtSteps) {
    // Setting the QLineEdit's text drops its undo steps.
    if (keepQtSteps && isUndoAvailable()) undo_.push_back(partBegan_);
    qsizetype start = 0;
    qsizetype end = whole.size();
    if (LongLineView::IsLong(whole.size())) {
        start = std::max<qsizetype>(0, caret - kReach);
        end = std::min(whole.size(), caret + kReach);
    }
    ++settingPart_;
    before_ = whole.left(start);
    after_ = whole.mid(end);
    farAnchor_.reset();
    setText(whole.mid(start, end - start));
    --settingPart_;
    ShowSelection(anchor, caret);
    partBegan_ = {whole, caret, anchor};
}

void EditWidget::ShowSelection(qsizetype anchor, qsizetype caret) {
    const qsizetype start = PartStart();
    const qsizetype length = text().size();
    const auto partCaret = static_cast<int>(caret - start);
    ++settingPart_;
    farAnchor_.reset();
    if (anchor == caret) {
        setCursorPosition(partCaret);
    } else {
        qsizetype shownAnchor = anchor - start;
        if (shownAnchor < 0 || shownAnchor > length) {
            farAnchor_ = anchor;
            shownAnchor = shownAnchor < 0 ? 0 : length;
        }
        setSelection(static_cast<int>(shownAnchor), static_cast<int>(partCaret - shownAnchor));
    }
    --settingPart_;
    update();
}

template <typename Handler>
void EditWidget::ThroughQt(Handler handler) {
    if (handling_ > 0) {
        handler();
        return;
    }
    const Noted was = Note();
    ++handling_;
    handler();
    --handling_;
    Settle(was);
}

void EditWidget::Settle(const Noted& was) {
    const bool edited = text() != was.part;
    if (edited && !undoing_) redo_.clear();
    if (farAnchor_) {
        const qsizetype far = *farAnchor_;
        farAnchor_.reset();
        if (edited) {
            // Qt replaced the part's share of the selection: the rest of it
            // goes too, the whole change one step to undo.
            if (was.qtCouldUndo) undo_.push_back(partBegan_);
            undo_.push_back({before_ + was.part + after_, was.caret, was.anchor});
            if (far < was.partStart) {
                before_.truncate(far);
            } else {
                after_.remove(0, far - (was.partStart + was.part.size()));
            }
            const qsizetype caret = Caret();
            Reslice(Whole(), caret, caret, false);
            return;
        }
        const qsizetype shownAnchor = far < was.partStart ? 0 : text().size();
        if (hasSelectedText() && QtAnchor() == shownAnchor) {
            farAnchor_ = far;
        } else if (!hasSelectedText() && cursorPosition() == shownAnchor) {
            // The selection given up for its end beyond the part (Left or
            // Right with a selection).
            Select(far, far);
        }
    }
    Refresh();
}

void EditWidget::Refresh() {
    if (!Long()) {
        if (Windowed()) Reslice(Whole(), Caret(), Anchor());
        return;
    }
    const qsizetype caret = cursorPosition();
    const qsizetype length = text().size();
    if (length > 3 * kReach || (!before_.isEmpty() && caret < kMargin) ||
        (!after_.isEmpty() && length - caret < kMargin)) {
        Reslice(Whole(), Caret(), Anchor());
    }
}

void EditWidget::ChangedFromOutside(bool textChanged) {
    if (handling_ > 0 || settingPart_ > 0) return;
    // Not through an event of the box's (a screen reader's edit, a program's
    // call): a text set anew, as QLineEdit::setText leaves nothing to undo,
    // is the whole text.
    if (textChanged && !isUndoAvailable()) {
        before_.clear();
        after_.clear();
        undo_.clear();
        redo_.clear();
    }
    farAnchor_.reset();
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            if (handling_ == 0) Refresh();
        },
        Qt::QueuedConnection);
}

bool EditWidget::KeyOnWhole(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) return !isReadOnly() && UndoWhole();
    if (event->matches(QKeySequence::Redo)) return !isReadOnly() && RedoWhole();
    if (event->matches(QKeySequence::Paste)) {
        const bool selection = event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               event->key() == Qt::Key_Insert;
        return !isReadOnly() &&
               PasteWhole(selection ? QClipboard::Selection : QClipboard::Clipboard);
    }
    if (!Long()) return false;
    if (event->matches(QKeySequence::SelectAll)) {
        // QLineEdit's own selectAll would lay the text out again.
        SelectWhole();
        return true;
    }
    if (!Windowed()) return false;

    const qsizetype caret = Caret();
    const qsizetype anchor = Anchor();
    const qsizetype length = WholeLength();
    const auto wordStep = [&](bool forward) {
        const QString whole = Whole();
        return forward ? NextWordPosition(whole, caret) : PreviousWordPosition(whole, caret);
    };
    const auto deleteTo = [&](qsizetype to) {
        if (isReadOnly()) return;
        if (to != anchor) Replace(std::min(anchor, to), std::max(anchor, to), QString());
    };
    if (event->matches(QKeySequence::Copy)) {
        if (!farAnchor_) return false;
        CopyWhole(std::min(caret, anchor), std::max(caret, anchor));
    } else if (event->matches(QKeySequence::Cut)) {
        if (!farAnchor_) return false;
        if (!isReadOnly()) {
            CopyWhole(std::min(caret, anchor), std::max(caret, anchor));
            DeleteSelection();
        }
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        if (!isReadOnly()) {
            CopyWhole(caret, length);
            Replace(caret, length, QString());
        }
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        if (!isReadOnly()) {
            CopyWhole(0, length);
            Replace(0, length, QString());
        }
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfBlock)) {
        Select(0, 0);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfBlock)) {
        Select(length, length);
    } else if (event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfBlock)) {
        Select(anchor, 0);
    } else if (event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfBlock)) {
        Select(anchor, length);
    } else if (event->matches(QKeySequence::MoveToNextWord)) {
        const qsizetype to = wordStep(true);
        Select(to, to);
    } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
        const qsizetype to = wordStep(false);
        Select(to, to);
    } else if (event->matches(QKeySequence::SelectNextWord)) {
        Select(anchor, wordStep(true));
    } else if (event->matches(QKeySequence::SelectPreviousWord)) {
        Select(anchor, wordStep(false));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteTo(wordStep(true));
    } else if (event->matches(QKeySequence::DeleteStartOfWord) ||
               (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier))) {
        deleteTo(wordStep(false));
    } else {
        return false;
    }
    return true;
}

bool EditWidget::PasteWhole(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // Qt's own paste lays the whole result out: it keeps the texts that stay
    // short.
    if (!Long() && !LongLineView::IsLong(text().size() + pasted.size())) return false;
    const qsizetype start = std::min(Caret(), Anchor());
    const qsizetype end = std::max(Caret(), Anchor());
    if (pasted.isEmpty() && start == end) return true;
    // The first line only, as KeepFirstPastedLine leaves a paste.
    const auto lineBreak = std::find_if(pasted.cbegin(), pasted.cend(),
                                        [](QChar c) { return c == u'\n' || c == u'\r'; });
    Replace(start, end, pasted.left(lineBreak - pasted.cbegin()));
    return true;
}

void EditWidget::Replace(qsizetype start, qsizetype end, const QString& with) {
    const State was = Current();
    if (isUndoAvailable()) undo_.push_back(partBegan_);
    undo_.push_back(was);
    redo_.clear();
    QString whole = was.text;
    whole.replace(start, end - start, with);
    Reslice(whole, start + with.size(), start + with.size(), false);
}

void EditWidget::CopyWhole(qsizetype start, qsizetype end) const {
    if (start < end) QGuiApplication::clipboard()->setText(Whole().mid(start, end - start));
}

void EditWidget::DeleteSelection() {
    const qsizetype caret = Caret();
    const qsizetype anchor = Anchor();
    if (caret != anchor) Replace(std::min(caret, anchor), std::max(caret, anchor), QString());
}

bool EditWidget::UndoWhole() {
    // Qt's own steps in the part come first.
    if (isUndoAvailable() || undo_.empty()) return false;
    redo_.push_back(Current());
    const State state = undo_.back();
    undo_.pop_back();
    Reslice(state.text, state.caret, state.anchor, false);
    return true;
}

bool EditWidget::RedoWhole() {
    if (isRedoAvailable() || redo_.empty()) return false;
    undo_.push_back(Current());
    const State state = redo_.back();
    redo_.pop_back();
    Reslice(state.text, state.caret, state.anchor, false);
    return true;
}

QVariant EditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (Long() && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
        return longView_.CaretRect();
    }
    return QLineEdit::inputMethodQuery(query);
}

void EditWidget::paintEvent(QPaintEvent* event) {
    if (!Long()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QString part = text();
    const qsizetype caret = Caret();
    const qsizetype anchor = Anchor();
    longView_.Paint(
        *this,
        {part, PartStart(), WholeLength(), caret, std::min(caret, anchor), std::max(caret, anchor)},
        option, painter, caretShown_);
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    // Tab (or an access key) into a box without a selection selects its
    // whole text. For a long text QLineEdit's own selectAll lays the text out
    // again; the same selection set here does not, and QLineEdit then leaves
    // it as it is.
    const Qt::FocusReason reason = event->reason();
    if (Long() && !HasSelection() &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason)) {
        SelectWhole();
    }
    ThroughQt([&] { QLineEdit::focusInEvent(event); });
    ShowCaret();
}

void EditWidget::focusOutEvent(QFocusEvent* event) {
    ThroughQt([&] { QLineEdit::focusOutEvent(event); });
    caretBlink_.stop();
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    if (KeyOnWhole(event)) {
        event->accept();
        return;
    }
    const bool undoOrRedo =
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    undoing_ = undoOrRedo;
    ThroughQt([&] { QLineEdit::keyPressEvent(event); });
    undoing_ = false;
}

void EditWidget::inputMethodEvent(QInputMethodEvent* event) {
    ThroughQt([&] { QLineEdit::inputMethodEvent(event); });
}

void EditWidget::mousePressEvent(QMouseEvent* event) {
    ThroughQt([&] { ForQt(event, [this](QMouseEvent* e) { QLineEdit::mousePressEvent(e); }); });
    // A triple click selects all of what QLineEdit holds: all of the text.
    if (Windowed() && hasSelectedText() && selectionStart() == 0 &&
        selectionEnd() == text().size()) {
        SelectWhole();
    }
}

void EditWidget::mouseMoveEvent(QMouseEvent* event) {
    ThroughQt([&] { ForQt(event, [this](QMouseEvent* e) { QLineEdit::mouseMoveEvent(e); }); });
}

void EditWidget::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The middle button pastes the selection where the press put the caret.
        const qsizetype caret = Caret();
        Select(caret, caret);
        if (PasteWhole(QClipboard::Selection)) return;
    }
    ThroughQt([&] { ForQt(event, [this](QMouseEvent* e) { QLineEdit::mouseReleaseEvent(e); }); });
    if (farAnchor_ && event->button() == Qt::LeftButton && clipboard->supportsSelection()) {
        clipboard->setText(SelectedWhole(), QClipboard::Selection);
    }
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press before put the caret where the click is.
    const qsizetype at = Caret();
    ThroughQt(
        [&] { ForQt(event, [this](QMouseEvent* e) { QLineEdit::mouseDoubleClickEvent(e); }); });
    // A word that runs on beyond the part is selected whole.
    if (event->button() == Qt::LeftButton && Windowed() && hasSelectedText() &&
        ((selectionStart() == 0 && !before_.isEmpty()) ||
         (selectionEnd() == text().size() && !after_.isEmpty()))) {
        const WordSpan word = WordAt(Whole(), at);
        Select(word.start, word.end);
    }
}

void EditWidget::dropEvent(QDropEvent* event) {
    ThroughQt([&] { QLineEdit::dropEvent(event); });
}

void EditWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!Long() && undo_.empty() && redo_.empty()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    ShowMenuOnWhole(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Qt's own menu, its commands given the whole text: the same texts, keys and
// order, each enabled as QLineEdit would enable it for the whole text.
void EditWidget::ShowMenuOnWhole(QMenu* menu) {
    QObject* lineControl = nullptr;
    for (QObject* part : children()) {
        if (part->inherits("QWidgetLineControl")) lineControl = part;
    }
    const auto onWhole = [&](QAction* action, auto command) {
        QObject::disconnect(action, &QAction::triggered, this, nullptr);
        if (lineControl) QObject::disconnect(action, &QAction::triggered, lineControl, nullptr);
        QObject::connect(action, &QAction::triggered, this, command);
    };
    const bool selected = HasSelection();
    for (QAction* action : menu->actions()) {
        // Known by its text, the one that stays (Qt 6.4 names no action).
        const QString name = action->text().section(u'\t', 0, 0);
        if (name == QLineEdit::tr("&Undo")) {
            action->setEnabled(!isReadOnly() && (isUndoAvailable() || !undo_.empty()));
            onWhole(action, [this] {
                undoing_ = true;
                if (!UndoWhole()) ThroughQt([this] { undo(); });
                undoing_ = false;
            });
        } else if (name == QLineEdit::tr("&Redo")) {
            action->setEnabled(!isReadOnly() && (isRedoAvailable() || !redo_.empty()));
            onWhole(action, [this] {
                undoing_ = true;
                if (!RedoWhole()) ThroughQt([this] { redo(); });
                undoing_ = false;
            });
        } else if (name == QLineEdit::tr("Cu&t")) {
            action->setEnabled(!isReadOnly() && selected);
            onWhole(action, [this] {
                CopyWhole(std::min(Caret(), Anchor()), std::max(Caret(), Anchor()));
                DeleteSelection();
            });
        } else if (name == QLineEdit::tr("&Copy")) {
            action->setEnabled(selected);
            onWhole(action, [this] {
                CopyWhole(std::min(Caret(), Anchor()), std::max(Caret(), Anchor()));
            });
        } else if (name == QLineEdit::tr("&Paste")) {
            onWhole(action, [this] {
                if (!PasteWhole(QClipboard::Clipboard)) ThroughQt([this] { paste(); });
            });
        } else if (name == QLineEdit::tr("Delete")) {
            action->setEnabled(!isReadOnly() && selected);
            onWhole(action, [this] { DeleteSelection(); });
        } else if (name == QLineEdit::tr("Select All")) {
            const qsizetype length = WholeLength();
            const bool allSelected =
                std::min(Caret(), Anchor()) == 0 && std::max(Caret(), Anchor()) == length;
            action->setEnabled(length > 0 && !allSelected);
            onWhole(action, [this] { SelectWhole(); });
        }
    }
}

bool EditWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Timer && Long()) return true;
    return QLineEdit::eventFilter(watched, event);
}

// After any change the caret shows at once, then blinks as Qt's does.
void EditWidget::ShowCaret() {
    caretShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (Long() && hasFocus() && flashTime > 0) {
        caretBlink_.start(flashTime / 2);
    } else {
        caretBlink_.stop();
    }
}

// QLineEdit places the caret by its own idea of the scroll, which only its
// own paint keeps; a long text's view scrolls by itself, so a click reaches
// QLineEdit moved by the difference between the two carets.
template <typename Handler>
void EditWidget::ForQt(QMouseEvent* event, Handler handler) {
    if (!Long()) {
        handler(event);
        return;
    }
    const QRect qtCaret = cursorRect();
    const qreal shift =
        (qtCaret.left() + qtCaret.right() + 1) / 2.0 - longView_.XOf(*this, Caret());
    QMouseEvent moved(event->type(), event->position() + QPointF(shift, 0), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    handler(&moved);
    event->setAccepted(moved.isAccepted());
}

// A single-line box takes a pasted or dropped text only up to its first line
// break. The caret stands at the end of what was inserted, so the other lines
// are what lies between the first break and the caret.
void EditWidget::KeepFirstPastedLine() {
    const QString current = text();
    const auto found = std::find_if(current.cbegin(), current.cend(),
                                    [](QChar c) { return c == u'\n' || c == u'\r'; });
    if (found == current.cend()) return;
    const qsizetype lineBreak = found - current.cbegin();
    const qsizetype caret = cursorPosition();
    const qsizetype end = caret > lineBreak ? caret : current.size();
    setSelection(static_cast<int>(lineBreak), static_cast<int>(end - lineBreak));
    del();
}

}  // namespace vcl
