// A very large paste into the solver's first field: kept whole through
// Ctrl+V, reported whole by "Resolver", and the field goes on holding it.
// (How long each step takes is measured by bench/paste, not here.)

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "Unit1.h"
#include "Unit2.h"
#include "app/startup.h"
#include "gui_test_main.h"

class LargePasteTest : public QObject {
    Q_OBJECT

    std::vector<std::string> reports_;

  private slots:
    void initTestCase() {
        app::CreateWindows();
        vcl::Application->SetMessageBoxHook(
            [this](const vcl::TMessageBoxRequest& r) { reports_.push_back(r.text); });
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form2->Handle()));
    }

    void aMegabytePasteIsKeptAndReportedWhole() {
        // Digits with one letter in the middle: not a number, and a text whose
        // every part shows if it was cut or reordered.
        std::string pasted;
        for (int i = 0; pasted.size() < (std::size_t{1} << 20); ++i) pasted += std::to_string(i);
        pasted[pasted.size() / 2] = 'x';
        QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
        QCOMPARE(QGuiApplication::clipboard()->text().size(), qsizetype(pasted.size()));

        Form2->Ent_a->SetFocus();
        QTRY_VERIFY(Form2->Ent_a->Focused());
        auto* field = static_cast<QLineEdit*>(Form2->Ent_a->Handle());
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Form2->Ent_a->Text() == pasted);

        Form2->Ent_b->SetText("1");
        Form2->Ent_c->SetText("1");
        reports_.clear();
        Form2->BotResolver->Click();
        QCOMPARE(reports_.size(), std::size_t{1});
        QVERIFY(reports_[0] == "'" + pasted + "' is not a valid floating point value.");
        QVERIFY(Form2->Ent_a->Text() == pasted);
        QVERIFY(Form2->Edit1->Text().empty());

        // Undo takes the paste back out, as it does any typed text.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Form2->Ent_a->Text().empty());
    }
};

RESOLVENTE_GUI_TEST_MAIN(LargePasteTest)
#include "large_paste_test.moc"
