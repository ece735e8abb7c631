// A field holding a text longer than any field can show draws only the part
// around its caret (vcl/detail/long_line_view.h). What it shows and where a
// click puts the caret must be what Qt's own drawing of that part gives: the
// solver's second field, holding only that part, is the reference.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "Unit2.h"
#include "app/startup.h"
#include "gui_test_main.h"
#include "vcl/detail/edit_widget.h"
#include "vcl/detail/long_line_view.h"

namespace {

// Digits in an order that shows any shift by one character.
QString Digits(qsizetype length) {
    QString text;
    for (qsizetype i = 0; i < length; ++i) text += QChar(u'0' + int((i * 7 + i / 10) % 10));
    return text;
}

vcl::EditWidget* FieldOf(vcl::TEdit* edit) { return static_cast<vcl::EditWidget*>(edit->Handle()); }

qsizetype SelectionStart(const vcl::EditWidget* field) {
    return std::min(field->Caret(), field->Anchor());
}

// Puts `text` in the field with the caret first at 0, then at `caret`, and
// with the given selection; painted before and after, as a user's steps are.
void Show(vcl::EditWidget* field, const QString& text, qsizetype caret, qsizetype selectionStart,
          qsizetype selectionLength) {
    field->SetWhole(text);
    (void)field->grab();
    field->Select(caret, caret);
    if (selectionLength > 0) field->Select(selectionStart, selectionStart + selectionLength);
    (void)field->grab();
}

}  // namespace

class LongTextFieldTest : public QObject {
    Q_OBJECT

    QString long_ = Digits(vcl::LongLineView::kLongText * 3);

  private slots:
    void initTestCase() {
        QVERIFY(vcl::LongLineView::IsLong(long_.size()));
        // Longer than the part the field holds of it.
        QVERIFY(long_.size() > 2 * vcl::EditWidget::kReach);
        // A steady caret, so that a picture with the caret is the same each time.
        QApplication::setCursorFlashTime(0);
        app::CreateWindows();
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form2->Handle()));
    }

    void cleanup() {
        FieldOf(Form2->Ent_a)->SetWhole(QString());
        FieldOf(Form2->Ent_b)->SetWhole(QString());
    }

    // Each row: the part of the long text the reference holds, where the
    // caret stands in it, a selection in it, and whether the field has the
    // focus (its caret shown).
    void showsWhatQtShowsOfThePartAroundTheCaret_data() {
        QTest::addColumn<qsizetype>("partStart");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<qsizetype>("selectionStart");
        QTest::addColumn<qsizetype>("selectionLength");
        QTest::addColumn<bool>("focused");
        const qsizetype end = long_.size() - 300;
        QTest::newRow("the start")
            << qsizetype(0) << qsizetype(0) << qsizetype(0) << qsizetype(0) << false;
        QTest::newRow("the start, caret shown")
            << qsizetype(0) << qsizetype(3) << qsizetype(0) << qsizetype(0) << true;
        QTest::newRow("the end") << end << qsizetype(300) << qsizetype(0) << qsizetype(0) << false;
        QTest::newRow("the end, caret shown")
            << end << qsizetype(300) << qsizetype(0) << qsizetype(0) << true;
        QTest::newRow("scrolled to the caret in the middle")
            << qsizetype(5000) << qsizetype(200) << qsizetype(0) << qsizetype(0) << true;
        QTest::newRow("a selection")
            << qsizetype(0) << qsizetype(0) << qsizetype(2) << qsizetype(4) << true;
        QTest::newRow("a selection at the end")
            << end << qsizetype(300) << qsizetype(290) << qsizetype(6) << true;
    }

    void showsWhatQtShowsOfThePartAroundTheCaret() {
        QFETCH(qsizetype, partStart);
        QFETCH(qsizetype, caret);
        QFETCH(qsizetype, selectionStart);
        QFETCH(qsizetype, selectionLength);
        QFETCH(bool, focused);
        const QString part = long_.mid(partStart, 300);
        QVERIFY(!vcl::LongLineView::IsLong(part.size()));
        // The reference's part reaches the long text's end only where the
        // long text's does.
        QCOMPARE(partStart + part.size() == long_.size(), partStart == long_.size() - 300);

        vcl::EditWidget* field = FieldOf(Form2->Ent_a);
        vcl::EditWidget* reference = FieldOf(Form2->Ent_b);
        QCOMPARE(field->size(), reference->size());
        // Whichever is drawn with the caret has the focus; the other is
        // drawn without.
        Form2->BotResolver->SetFocus();
        QTRY_VERIFY(Form2->BotResolver->Focused());

        if (focused) {
            Form2->Ent_a->SetFocus();
            QTRY_VERIFY(field->hasFocus());
        }
        Show(field, long_, partStart + caret, partStart + selectionStart, selectionLength);
        const QImage shown = field->grab().toImage();

        if (focused) {
            Form2->Ent_b->SetFocus();
            QTRY_VERIFY(reference->hasFocus());
        }
        Show(reference, part, caret, selectionStart, selectionLength);
        const QImage expected = reference->grab().toImage();

        QCOMPARE(field->WholeLength(), long_.size());
        QCOMPARE(shown, expected);
        // An input method is told where the caret is shown (Qt's rectangle
        // is ten pixels wide around it).
        const QRect caretRect = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect qtCaretRect = reference->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(caretRect.left(), (qtCaretRect.left() + qtCaretRect.right() + 1) / 2);
        QCOMPARE(caretRect.top(), qtCaretRect.top());
    }

    // Tab into a field without a selection, or Ctrl+A in it, selects its
    // whole text, long or not, and shows it as Qt shows the part selected.
    void selectingAllSelectsTheWholeLongText_data() {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("Shift+Tab into the field") << true;
        QTest::newRow("Ctrl+A") << false;
    }

    void selectingAllSelectsTheWholeLongText() {
        QFETCH(bool, byTab);
        vcl::EditWidget* field = FieldOf(Form2->Ent_a);
        vcl::EditWidget* reference = FieldOf(Form2->Ent_b);
        const QString part = long_.right(300);
        field->SetWhole(long_);
        reference->SetWhole(part);
        QImage shown[2];
        for (int i : {0, 1}) {
            vcl::EditWidget* edit = i == 0 ? field : reference;
            // Ent_b follows Ent_a in the tab order, Ent_c follows Ent_b.
            vcl::TEdit* next = i == 0 ? Form2->Ent_b : Form2->Ent_c;
            next->SetFocus();
            QTRY_VERIFY(next->Focused());
            if (byTab) {
                QTest::keyClick(next->Handle(), Qt::Key_Backtab);
                QTRY_VERIFY(edit->hasFocus());
            } else {
                edit->setFocus(Qt::MouseFocusReason);
                QTRY_VERIFY(edit->hasFocus());
                edit->Select(7, 7);
                QCOMPARE(edit->Anchor(), edit->Caret());
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            }
            QCOMPARE(SelectionStart(edit), 0);
            QCOMPARE(edit->SelectedWhole(), edit->Whole());
            QCOMPARE(edit->Caret(), edit->WholeLength());
            shown[i] = edit->grab().toImage();
        }
        QCOMPARE(field->Whole(), long_);
        QCOMPARE(shown[0], shown[1]);
    }

    // A click at the same place in both puts the caret on the same character
    // of the part.
    void aClickPlacesTheCaretAsQtWouldInThePartShown() {
        vcl::EditWidget* field = FieldOf(Form2->Ent_a);
        vcl::EditWidget* reference = FieldOf(Form2->Ent_b);
        const qsizetype partStart = long_.size() - 300;
        const QString part = long_.mid(partStart);
        Show(field, long_, long_.size(), 0, 0);
        Show(reference, part, part.size(), 0, 0);
        for (int x : {4, 20, 41, 63, 76}) {
            const QPoint at(x, field->height() / 2);
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
            QTest::mouseClick(reference, Qt::LeftButton, {}, at);
            QCOMPARE(field->Caret() - partStart, reference->Caret());
            QVERIFY(field->Caret() != long_.size() || x > 70);
            (void)field->grab();
            (void)reference->grab();
        }
        // A drag selects the same characters (each field's selection is
        // gone once the other takes the focus).
        const QPoint from(10, field->height() / 2);
        const QPoint to(60, field->height() / 2);
        qsizetype selected[2] = {};
        QString selectedText[2];
        for (int i : {0, 1}) {
            vcl::EditWidget* edit = i == 0 ? field : reference;
            QTest::mousePress(edit, Qt::LeftButton, {}, from);
            QTest::mouseMove(edit, to);
            QTest::mouseRelease(edit, Qt::LeftButton, {}, to);
            QVERIFY(edit->Caret() != edit->Anchor());
            selected[i] = SelectionStart(edit);
            selectedText[i] = edit->SelectedWhole();
        }
        QCOMPARE(selected[0] - partStart, selected[1]);
        QCOMPARE(selectedText[0], selectedText[1]);
        QCOMPARE(field->WholeLength(), long_.size());
    }
};

RESOLVENTE_GUI_TEST_MAIN(LongTextFieldTest)
#include "long_text_field_test.moc"
