#pragma once
// The QLineEdit behind an edit box (vcl/edit.h).
//
// A text of up to LongLineView::kLongText characters is the QLineEdit's
// alone: Qt shows and edits it. A longer one is kept here, and the QLineEdit
// holds only a part of it around the caret, so that nothing Qt does (laying
// the line out, looking for the caret in it, selecting all of it) walks the
// whole text. Keys, input methods, undo, clicks and the context menu work on
// that part through Qt; this class moves the part with the caret and does
// itself what reaches beyond it: Home and End, selecting all, a word step
// across the part's end, a selection reaching out of it (copied, cut,
// deleted or typed over whole), a paste into a long text, undo across moves
// of the part. What it shows is LongLineView's.

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "vcl/detail/long_line_view.h"

class QMenu;

namespace vcl {

class EditWidget : public QLineEdit {
  public:
    EditWidget();

    // Characters the QLineEdit holds on each side of the caret once its part
    // is moved, and how near the part's end the caret may come before the
    // part moves with it: further than LongLineView draws.
    static constexpr qsizetype kReach = 4096;
    static constexpr qsizetype kMargin = 2048;

    // The whole text; the caret and the other end of the selection (the
    // caret when nothing is selected), counted in the whole text.
    QString Whole() const;
    qsizetype WholeLength() const;
    qsizetype Caret() const;
    qsizetype Anchor() const;
    QString SelectedWhole() const;
    // Where the part the QLineEdit holds begins in the whole text.
    qsizetype PartStart() const { return before_.size(); }

    // A text set by the program: shown from its first character, nothing to
    // undo (as QLineEdit::setText).
    void SetWhole(const QString& text);
    // Selects from `anchor` to `caret`, the caret at `caret`.
    void Select(qsizetype anchor, qsizetype caret);
    // The whole text selected, the caret at its end, as selectAll leaves it.
    void SelectWhole();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct State {
        QString text;
        qsizetype caret;
        qsizetype anchor;
    };
    // What an event found, to tell what Qt did with it.
    struct Noted {
        QString part;
        qsizetype partStart;
        qsizetype caret;
        qsizetype anchor;
        bool qtCouldUndo;
    };

    bool Long() const { return LongLineView::IsLong(WholeLength()); }
    bool Windowed() const { return !before_.isEmpty() || !after_.isEmpty(); }
    bool HasSelection() const { return Caret() != Anchor(); }
    qsizetype QtAnchor() const;
    State Current() const { return {Whole(), Caret(), Anchor()}; }
    Noted Note() const { return {text(), PartStart(), Caret(), Anchor(), isUndoAvailable()}; }

    // Runs one of QLineEdit's handlers, then settles what it did.
    template <typename Handler>
    void ThroughQt(Handler handler);
    void Settle(const Noted& was);
    // Moves the part if the caret came near its end or it grew too long,
    // and gives a text that is no longer long back to the QLineEdit whole.
    void Refresh();
    void ChangedFromOutside(bool textChanged);
    // The QLineEdit given the part around `caret` (or the whole text, if it
    // is not long); `keepQtSteps` keeps what Qt could undo in the old part as
    // one step of this class's.
    void Reslice(const QString& whole, qsizetype caret, qsizetype anchor, bool keepQtSteps = true);
    // The selection shown in the part the QLineEdit holds; an end beyond it
    // is kept here and shown at the part's edge.
    void ShowSelection(qsizetype anchor, qsizetype caret);

    // What this class does itself; false leaves the key to Qt.
    bool KeyOnWhole(QKeyEvent* event);
    bool PasteWhole(QClipboard::Mode mode);
    void Replace(qsizetype start, qsizetype end, const QString& with);
    void CopyWhole(qsizetype start, qsizetype end) const;
    void DeleteSelection();
    bool UndoWhole();
    bool RedoWhole();
    void ShowMenuOnWhole(QMenu* menu);

    void ShowCaret();
    template <typename Handler>
    void ForQt(QMouseEvent* event, Handler handler);
    void KeepFirstPastedLine();

    QString before_;
    QString after_;
    // The selection's other end, when it lies beyond the part.
    std::optional<qsizetype> farAnchor_;
    // Steps to undo and redo that Qt cannot: edits made here, and the state
    // each part began with when Qt's own steps in it were dropped by a move.
    std::vector<State> undo_;
    std::vector<State> redo_;
    State partBegan_{QString(), 0, 0};
    int handling_ = 0;
    int settingPart_ = 0;
    bool undoing_ = false;
    bool refreshQueued_ = false;

    LongLineView longView_;
    QTimer caretBlink_;
    bool caretShown_ = true;
};

}  // namespace vcl
