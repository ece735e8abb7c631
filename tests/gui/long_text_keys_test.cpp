// A field holding a long text keeps only a part of it in its QLineEdit
// (vcl/detail/edit_widget.h); keys, the clipboard, undo and the context menu
// must leave the same text, caret, selection and clipboard as a QLineEdit
// holding the whole text. Each row runs on both, from the same start.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <vector>

#include "gui_test_main.h"
#include "vcl/application.h"
#include "vcl/detail/edit_widget.h"

namespace {

// Has to be long by LongLineView::IsLong and larger than 2 * kReach + 1; initTestCase checks both.
// It also has to fit an int, because the QLineEdit side takes positions as int.
constexpr qsizetype kLength = 10000;

// Numbers, words, separators and runs of spaces, so that word steps stop
// often; or one run of digits longer than the part the field holds.
QString Words() {
    // 22 characters, so 455 copies reach 10010 and the cut to kLength ends the text in "12,5
    // abc-def". Position kLength / 2 is 227 copies (4994) plus 6, which is between the "a" and the
    // "b" of "abc": the rows from the middle start inside a word.
    const QString pattern = QStringLiteral("12,5 abc-def  (x+y)/7 ");
    QString text;
    while (text.size() < kLength) text += pattern;
    return text.left(kLength);
}
QString Digits() {
    QString text(kLength, u'7');
    // A 3 at 3, 13, 23 and so on: a piece taken a few characters too early or too late differs
    // from the right one, which a run of equal digits would hide. There is no separator, so one
    // Ctrl step from the middle has to run to an end of the text.
    for (qsizetype i = 3; i < kLength; i += 10) text[i] = u'3';
    return text;
}

// The text both widgets hold before the keys; StartText turns it into a string.
enum class Start { Words, Digits, Empty };

// One step of a row: either `key` with `modifiers`, clicked `times` times, or the characters of
// `typed`.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int times = 1;
    // When set, it takes the place of the other three fields. The pointer is kept as it is, so the
    // characters must outlive the row; the rows use string literals.
    const char* typed = nullptr;
};
// Builds a step and sends nothing; the overload taking a QLineEdit is the one that clicks the
// keys.
Key Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    return {key, modifiers, times};
}
// Key_unknown only fills the field: the sending loop looks at `typed` first and never clicks it.
Key Type(const char* text) { return {Qt::Key_unknown, Qt::NoModifier, 1, text}; }

// A scenario for both widgets. `caret` is a position in the whole text, and nothing is selected
// there before the first key.
struct Row {
    const char* name;
    Start start;
    qsizetype caret;
    std::vector<Key> keys;
    // Puts all of Words() on the clipboard in place of the few characters of kPasted, so that an
    // empty field becomes long through the paste itself. Being last with a default, it can be left
    // out of a row.
    bool pasteLong = false;
};

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShiftKey = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const std::vector<Row>& Rows() {
    // Built once, at the first call, and kept until the program ends, so an index handed out by
    // the data function names the same row in the test. The rows with 2200 clicks go far by single
    // steps where Home or End jump: Left from 10000 ends at 7800, and Backspace leaves 7800
    // characters.
    static const std::vector<Row> rows = {
        {"Home from the middle", Start::Words, kLength / 2, {Press(Qt::Key_Home)}},
        {"End from the middle", Start::Words, kLength / 2, {Press(Qt::Key_End)}},
        {"Shift+Home, Shift+Right",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_Home, kShiftKey), Press(Qt::Key_Right, kShiftKey)}},
        {"Shift+End, Left",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_End, kShiftKey), Press(Qt::Key_Left)}},
        {"Shift+Home, Right",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_Home, kShiftKey), Press(Qt::Key_Right)}},
        {"Ctrl+A, Left", Start::Words, kLength / 2, {Press(Qt::Key_A, kCtrl), Press(Qt::Key_Left)}},
        {"Ctrl+A, Right", Start::Words, 7, {Press(Qt::Key_A, kCtrl), Press(Qt::Key_Right)}},
        {"Ctrl+A, Shift+Left three times",
         Start::Words,
         7,
         {Press(Qt::Key_A, kCtrl), Press(Qt::Key_Left, kShiftKey, 3)}},
        {"Ctrl+A, Backspace", Start::Words, 7, {Press(Qt::Key_A, kCtrl), Press(Qt::Key_Backspace)}},
        {"Ctrl+A, typed over", Start::Digits, 7, {Press(Qt::Key_A, kCtrl), Type("5")}},
        {"Ctrl+A, Ctrl+C", Start::Words, 7, {Press(Qt::Key_A, kCtrl), Press(Qt::Key_C, kCtrl)}},
        {"Ctrl+A, Ctrl+X", Start::Words, 7, {Press(Qt::Key_A, kCtrl), Press(Qt::Key_X, kCtrl)}},
        {"Shift+End, Delete",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_End, kShiftKey), Press(Qt::Key_Delete)}},
        {"Shift+Home, typed over",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_Home, kShiftKey), Type("ab")}},
        {"Ctrl+Right four times from the start", Start::Words, 0, {Press(Qt::Key_Right, kCtrl, 4)}},
        {"Ctrl+Left four times from the end",
         Start::Words,
         kLength,
         {Press(Qt::Key_Left, kCtrl, 4)}},
        {"Ctrl+Left through a long run of digits",
         Start::Digits,
         kLength / 2,
         {Press(Qt::Key_Left, kCtrl)}},
        {"Ctrl+Right through a long run of digits",
         Start::Digits,
         kLength / 2,
         {Press(Qt::Key_Right, kCtrl)}},
        {"Ctrl+Shift+Left in digits, Ctrl+C",
         Start::Digits,
         kLength / 2,
         {Press(Qt::Key_Left, kCtrlShift), Press(Qt::Key_C, kCtrl)}},
        {"Ctrl+Backspace in digits", Start::Digits, kLength / 2, {Press(Qt::Key_Backspace, kCtrl)}},
        {"Ctrl+Delete in digits", Start::Digits, kLength / 2, {Press(Qt::Key_Delete, kCtrl)}},
        {"typed, then undone", Start::Words, kLength / 2, {Type("12"), Press(Qt::Key_Z, kCtrl)}},
        {"Ctrl+A, Backspace, undone",
         Start::Words,
         7,
         {Press(Qt::Key_A, kCtrl), Press(Qt::Key_Backspace), Press(Qt::Key_Z, kCtrl)}},
        {"Ctrl+A, Backspace, undone, redone",
         Start::Words,
         7,
         {Press(Qt::Key_A, kCtrl), Press(Qt::Key_Backspace), Press(Qt::Key_Z, kCtrl),
          Press(Qt::Key_Z, kCtrlShift)}},
        {"a paste in the middle", Start::Words, kLength / 2, {Press(Qt::Key_V, kCtrl)}},
        {"Ctrl+A, a paste", Start::Words, 7, {Press(Qt::Key_A, kCtrl), Press(Qt::Key_V, kCtrl)}},
        {"a paste, undone",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_V, kCtrl), Press(Qt::Key_Z, kCtrl)}},
        {"a long paste into an empty field", Start::Empty, 0, {Press(Qt::Key_V, kCtrl)}, true},
        {"a long paste, undone",
         Start::Empty,
         0,
         {Press(Qt::Key_V, kCtrl), Press(Qt::Key_Z, kCtrl)},
         true},
        {"a long paste, Home, typed",
         Start::Empty,
         0,
         {Press(Qt::Key_V, kCtrl), Press(Qt::Key_Home), Type("9")},
         true},
        {"Shift+Right five times, Ctrl+C",
         Start::Words,
         kLength / 2,
         {Press(Qt::Key_Right, kShiftKey, 5), Press(Qt::Key_C, kCtrl)}},
        {"Left 2200 times from the end, typed",
         Start::Words,
         kLength,
         {Press(Qt::Key_Left, Qt::NoModifier, 2200), Type("x")}},
        {"Shift+Left 2200 times from the end, Ctrl+C",
         Start::Words,
         kLength,
         {Press(Qt::Key_Left, kShiftKey, 2200), Press(Qt::Key_C, kCtrl)}},
        {"Shift+Left 2200 times from the end, typed over",
         Start::Words,
         kLength,
         {Press(Qt::Key_Left, kShiftKey, 2200), Type("x")}},
        {"Shift+Left 2200 times from the end, Right",
         Start::Words,
         kLength,
         {Press(Qt::Key_Left, kShiftKey, 2200), Press(Qt::Key_Right)}},
        {"Shift+Right 2200 times from the start, Left",
         Start::Words,
         0,
         {Press(Qt::Key_Right, kShiftKey, 2200), Press(Qt::Key_Left)}},
        {"Backspace 2200 times from the end",
         Start::Words,
         kLength,
         {Press(Qt::Key_Backspace, Qt::NoModifier, 2200)}},
        {"Right 2200 times, Shift+End, Ctrl+X",
         Start::Digits,
         0,
         {Press(Qt::Key_Right, Qt::NoModifier, 2200), Press(Qt::Key_End, kShiftKey),
          Press(Qt::Key_X, kCtrl)}},
    };
    return rows;
}

QString StartText(Start start) {
    switch (start) {
        case Start::Words:
            return Words();
        case Start::Digits:
            return Digits();
        case Start::Empty:
            // Falls to the return below the switch. With no default label, a compiler that checks
            // switches can point out a new Start value without a case.
            break;
    }
    return QString();
}

// What is compared after the keys, in positions of the whole text. Caret and anchor are equal when
// nothing is selected. The fields are filled by position, so their order matters to each place
// that builds one.
struct Result {
    QString text;
    qsizetype caret;
    qsizetype anchor;
    QString clipboard;
};

// QLineEdit gives no anchor, so it is worked out as the end of the selection where the caret is
// not. Shift+Home from 5000 leaves the caret at 0 and the selection from 0 to 5000, so the anchor
// is 5000. Without a selection selectionStart() is -1, hence the early return with the caret.
qsizetype AnchorOf(const QLineEdit& edit) {
    if (!edit.hasSelectedText()) return edit.cursorPosition();
    return edit.cursorPosition() == edit.selectionStart() ? edit.selectionEnd()
                                                          : edit.selectionStart();
}

void Press(QLineEdit* edit, const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        if (key.typed) {
            QTest::keyClicks(edit, QString::fromLatin1(key.typed));
            continue;
        }
        // Each repeat is a full press and release, handled before the next one is sent.
        for (int i = 0; i < key.times; ++i) QTest::keyClick(edit, key.key, key.modifiers);
    }
}

const QString kPasted = QStringLiteral("3,5e2");

}  // namespace

// Every run makes its own two widgets, so no undo history or selection passes from one row to the
// next. The clipboard is shared by both sides, which is why each side sets it again just before
// its keys.
class LongTextKeysTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest runs none of the other tests when this one fails, so a change of kReach or of the
    // long-text limit shows up here and does not leave rows passing on texts the field holds
    // whole.
    void initTestCase() {
        // The rows need a part smaller than their texts, and long texts.
        QVERIFY(2 * vcl::EditWidget::kReach + 1 < kLength);
        QVERIFY(vcl::LongLineView::IsLong(kLength));
    }

    void leavesWhatAQLineEditLeaves_data() {
        // Only the index goes through QTest's table, so Row need not be a type QMetaType knows.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(Rows().size()); ++i)
            QTest::newRow(Rows()[std::size_t(i)].name) << i;
    }

    void leavesWhatAQLineEditLeaves() {
        QFETCH(int, row);
        const Row& r = Rows()[std::size_t(row)];
        const QString text = StartText(r.start);
        const QString pasted = r.pasteLong ? Words() : kPasted;
        QClipboard* clipboard = QGuiApplication::clipboard();

        // Neither widget is shown: QTest sends the key events to the widget itself.
        vcl::EditWidget field;
        field.SetWhole(text);
        field.Select(r.caret, r.caret);
        clipboard->setText(pasted);
        Press(&field, r.keys);
        // Read before the reference runs, since that sets the clipboard anew.
        const Result shown{field.Whole(), field.Caret(), field.Anchor(), clipboard->text()};

        QLineEdit reference;
        // Comes before setText, which cuts the text to the limit in force. With different limits,
        // a paste could be cut at different lengths on the two sides.
        reference.setMaxLength(field.maxLength());
        reference.setText(text);
        reference.setCursorPosition(int(r.caret));
        // A row with Ctrl+C or Ctrl+X has replaced the clipboard by now; without this the
        // reference would start from the field's copy. In the rows that copy nothing, it also
        // shows a clipboard written to by mistake.
        clipboard->setText(pasted);
        Press(&reference, r.keys);
        const Result expected{reference.text(), reference.cursorPosition(), AnchorOf(reference),
                              clipboard->text()};

        // The sizes go first because a mismatch prints two numbers, while the texts are compared
        // with QVERIFY, which does not print thousands of characters.
        QCOMPARE(shown.text.size(), expected.text.size());
        QVERIFY(shown.text == expected.text);
        QCOMPARE(shown.caret, expected.caret);
        QCOMPARE(shown.anchor, expected.anchor);
        QCOMPARE(shown.clipboard.size(), expected.clipboard.size());
        QVERIFY(shown.clipboard == expected.clipboard);
    }

    // The context menu's commands, their texts and whether each is enabled,
    // and what each does, as QLineEdit's own menu on the whole text.
    void theContextMenuActsOnTheWholeText_data() {
        QTest::addColumn<int>("selecting");
        QTest::addColumn<QString>("command");
        // 0: nothing selected; 1: Shift+Home from the middle; 2: Ctrl+A.
        for (const char* command : {"&Undo", "&Copy", "Cu&t", "&Paste", "Delete", "Select All"}) {
            for (int selecting : {0, 1, 2}) {
                // The row is named by the untranslated text, but the column holds QLineEdit's own
                // translation, which is what the menu shows.
                QTest::addRow("%s, selection %d", command, selecting)
                    << selecting << QLineEdit::tr(command);
            }
        }
    }

    void theContextMenuActsOnTheWholeText() {
        QFETCH(int, selecting);
        QFETCH(QString, command);
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString text = Words();
        vcl::EditWidget field;
        QLineEdit reference;
        reference.setMaxLength(field.maxLength());
        Result results[2];
        QStringList menus[2];
        for (int i : {0, 1}) {
            QLineEdit* edit = i == 0 ? static_cast<QLineEdit*>(&field) : &reference;
            if (i == 0) {
                field.SetWhole(text);
                field.Select(kLength / 2, kLength / 2);
            } else {
                reference.setText(text);
                reference.setCursorPosition(int(kLength / 2));
            }
            clipboard->setText(kPasted);
            // Something to undo, then the selection.
            QTest::keyClicks(edit, QStringLiteral("4"));
            // The selection has to follow the typing, which would otherwise replace it. The "4"
            // moves the caret to 5001 in 10001 characters, so Shift+Home selects 0 to 5001 and
            // Delete then leaves 5000.
            if (selecting == 1) QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
            if (selecting == 2) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);

            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    edit->mapToGlobal(QPoint(5, 5)));
            // sendEvent returns after the widget has handled the event, so the menu has to be open
            // by then. A handler that ran the menu with exec() would hold the test here until the
            // menu closed.
            QApplication::sendEvent(edit, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                // Every entry is recorded, separators too, so the comparison below covers the
                // order of the menu as well as its texts and enabled states.
                menus[i] << action->text() + (action->isEnabled() ? " on" : " off");
                // The shortcut follows a tab in the action's text: "&Copy\tCtrl+C" is matched as
                // "&Copy".
                if (action->text().section(u'\t', 0, 0) == command) chosen = action;
            }
            QVERIFY2(chosen, qPrintable(menus[i].join(", ") + " " + QString::number(i)));
            // A disabled command is not run, but the state is still compared: Copy without a
            // selection must leave kPasted on the clipboard.
            if (chosen->isEnabled()) chosen->trigger();
            // Triggering an action from code does not close the menu. Closing comes after the
            // trigger because a menu may delete itself and its actions on closing.
            menu->close();
            // Otherwise the second pass could find the first widget's menu still open and test
            // that one.
            QTRY_VERIFY(!QApplication::activePopupWidget());
            results[i] =
                i == 0 ? Result{field.Whole(), field.Caret(), field.Anchor(), clipboard->text()}
                       : Result{reference.text(), reference.cursorPosition(), AnchorOf(reference),
                                clipboard->text()};
        }
        // Compared first, so that a command enabled on one side only is reported as a difference
        // in the menus and not in the text it left.
        QCOMPARE(menus[0], menus[1]);
        QVERIFY(results[0].text == results[1].text);
        QCOMPARE(results[0].caret, results[1].caret);
        QCOMPARE(results[0].anchor, results[1].anchor);
        QVERIFY(results[0].clipboard == results[1].clipboard);
    }
};

RESOLVENTE_GUI_TEST_MAIN(LongTextKeysTest)
#include "long_text_keys_test.moc"
