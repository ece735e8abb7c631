// What the desktop work of the layer does that can be seen without a window
// manager: the error box's text, size and copy; result texts shown from
// their start; pasted lines; the menu bar's height for its font; the choice
// of the window system at start-up.

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "gui_test_main.h"
#include "vcl/application.h"
#include "vcl/detail/error_box.h"
#include "vcl/detail/menu_bar.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/edit.h"
#include "vcl/window_system.h"

namespace {

// Feeds known input to the text helpers, the error box, the edit field, the menu bar and the
// window system choice, and checks what comes back. AbbreviateMiddle, BreakableRuns and
// ChooseWindowSystem are called as plain functions, while the box, field and bar are real widgets
// read back through Qt. An error box goes through FitInto before it is shown, and its geometry is
// read after that. The copy and paste tests share the application's one clipboard, so each writes
// to it before relying on its content.
const QChar kEllipsis(0x2026);

// Tells the message label from one showing an icon by its lack of a pixmap. The first such label
// wins, and null comes back if there is none, so callers check the result.
QLabel* TextLabel(const vcl::ErrorBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->pixmap().isNull()) return label;
    return nullptr;
}

// A message as the solver reports a long entry.
QString Report(qsizetype entryLength) {
    // The fixed wording adds 39 characters to the entry: an entry of 3 gives '777' and a report of
    // 42 characters.
    return QStringLiteral("'%1' is not a valid floating point value.")
        .arg(QString(entryLength, u'7'));
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void abbreviation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("want");
        QTest::newRow("short enough") << "abcdef" << 6 << "abcdef";
        // The ellipsis counts towards the limit: of 5 units, two go to the head, one to the
        // ellipsis and two to the tail.
        QTest::newRow("middle left out") << "abcdefghij" << 5 << QStringLiteral("ab…ij");
        // U+1D11E, two UTF-16 units, is never split.
        QTest::newRow("pair at the head's end")
            << QStringLiteral("a\U0001D11Ebcdefgh") << 5 << QStringLiteral("a…gh");
        // The last two of these nine units are the pair's second half and "g". The half is dropped
        // rather than shown alone, so the result has 4 units, one under the limit.
        QTest::newRow("pair at the tail's start")
            << QStringLiteral("abcdef\U0001D11Eg") << 5 << QStringLiteral("ab…g");
    }
    void abbreviation() {
        QFETCH(QString, text);
        QFETCH(int, keep);
        QFETCH(QString, want);
        QCOMPARE(vcl::AbbreviateMiddle(text, keep), want);
    }

    void onlyRunsWiderThanTheLineBreakAnywhere() {
        const QFontMetrics metrics(QApplication::font());
        const QString longRun(60, u'x');
        // The line is one pixel narrower than the run of 60, so that run just fails to fit, while
        // "ab" and "cd" do fit and must stay unmarked.
        const QString broken = vcl::BreakableRuns("ab " + longRun + " cd", metrics,
                                                  metrics.horizontalAdvance(longRun) - 1);
        QVERIFY(broken.startsWith("ab x\u200Bx\u200B"));
        // The last character of the run also gets a zero-width space after it.
        QVERIFY(broken.endsWith("x\u200B cd"));
        // Taking the marks out must restore the input exactly: nothing else may be added, lost or
        // moved.
        QCOMPARE(QString(broken).remove(QChar(0x200B)), "ab " + longRun + " cd");
        // A run exactly as wide as the line still fits, so the text comes back unchanged.
        QCOMPARE(vcl::BreakableRuns("ab " + longRun, metrics, metrics.horizontalAdvance(longRun)),
                 "ab " + longRun);
    }

    // Each row: the length of the entry in the report, the screen's
    // available area. The box never leaves the area, its text never leaves
    // the box, and whatever is shown, copied and read out is the whole text
    // or its two ends.
    void errorBoxFitsTheScreen_data() {
        QTest::addColumn<int>("entryLength");
        QTest::addColumn<QRect>("area");
        QTest::newRow("short") << 3 << QRect(0, 0, 1280, 1024);
        QTest::newRow("400 characters") << 400 << QRect(0, 0, 1280, 1024);
        QTest::newRow("400 on a small screen") << 400 << QRect(0, 0, 640, 200);
        QTest::newRow("10 MB") << 10'000'000 << QRect(0, 0, 1280, 1024);
    }
    void errorBoxFitsTheScreen() {
        QFETCH(int, entryLength);
        QFETCH(QRect, area);
        const QString text = Report(entryLength);
        vcl::ErrorBox box("Resolvente", text, vcl::TMessageBoxIcon::Error);
        // The area is passed in, so the limits tested do not depend on the screen the test runs
        // on.
        box.FitInto(area);
        box.show();
        QLabel* label = TextLabel(box);
        QVERIFY(label);
        QVERIFY2(box.width() <= area.width() && box.height() <= area.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        QVERIFY2(box.rect().contains(label->geometry()),
                 qPrintable(QStringLiteral("label %1,%2 %3 x %4 in a box of %5 x %6")
                                .arg(label->x())
                                .arg(label->y())
                                .arg(label->width())
                                .arg(label->height())
                                .arg(box.width())
                                .arg(box.height())));
        // heightForWidth is what the wrapped text needs at the label's actual width; a lower label
        // would cut off its last lines.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        const QString shown = box.ShownText();
        if (shown.size() < text.size()) {
            // The report is plain ASCII, so an ellipsis found here can only be the cut. What
            // stands before it must open the full text and what follows must close it.
            const qsizetype at = shown.indexOf(kEllipsis);
            QVERIFY(at > 0);
            QVERIFY(text.startsWith(shown.left(at)));
            QVERIFY(text.endsWith(shown.mid(at + 1)));
        } else {
            // An exact match, so marks put in for line breaking must not appear in ShownText.
            QCOMPARE(shown, text);
        }
        // Reads as an implication: an entry of 1000 or more must be shown in at most 4096 units.
        // Only the row of ten million reaches the second half.
        QVERIFY(entryLength < 1000 || shown.size() <= 4096);
        // Shortening affects the display only: the accessible name and the copied text carry the
        // report in full, even at ten million digits.
        QCOMPARE(label->accessibleName(), text);
        QVERIFY(box.CopyText().contains("\n" + text + "\n"));
        box.hide();
    }

    void ctrlCCopiesTheWholeBox() {
        vcl::ErrorBox box("Resolvente", "Floating point overflow.", vcl::TMessageBoxIcon::Error);
        box.FitInto(QRect(0, 0, 1280, 1024));
        box.show();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        // The comparison is exact, so the three spaces after OK and the closing line break count
        // too.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "---------------------------\nResolvente\n---------------------------\n"
                 "Floating point overflow.\n---------------------------\nOK   \n"
                 "---------------------------\n");
        // Copying must leave the box open; it is Return that closes it.
        QVERIFY(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!box.isVisible());
    }

    void aTextSetByTheProgramShowsItsStart() {
        vcl::TEdit edit(nullptr);
        auto* line = static_cast<QLineEdit*>(edit.Handle());
        edit.SetText("-4.99999999025322E18+8.66025440791023E18i");
        // QLineEdit leaves the cursor at the end after setText, and a text wider than the field
        // then shows its tail. At position 0 the sign and leading digits stay in view.
        QCOMPARE(line->cursorPosition(), 0);
    }

    void pastedLinesKeepTheFirst_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("want");
        QTest::newRow("into an empty field") << "" << 0 << "7\n8\n9\n"
                                             << "7";
        // The caret stands between 1 and 2 and only "3" is taken from the clipboard, giving 132.
        // The \r must not slip in with it.
        QTest::newRow("between two characters") << "12" << 1 << "3\r\n4"
                                                << "132";
        QTest::newRow("one line") << "1" << 1 << "E3"
                                  << "1E3";
        // The first line is what precedes the first break, here nothing, so the field keeps its 5
        // and the 6 is not used instead.
        QTest::newRow("a line break first") << "5" << 1 << "\n6"
                                            << "5";
    }
    void pastedLinesKeepTheFirst() {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        QFETCH(QString, want);
        vcl::TEdit edit(nullptr);
        auto* line = static_cast<QLineEdit*>(edit.Handle());
        line->setText(before);
        // Must come after setText, which moves the caret to the end.
        line->setCursorPosition(caret);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(line->text(), want);
    }

    // 19 pixels for the 8-point font at 96 pixels per inch, more for the
    // same font scaled; its lists take the bar's font.
    void menuBarFollowsItsFont_data() {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("height");
        QTest::newRow("96 dpi") << 11 << 19;
        // A height of 0 means no exact figure is expected; the test then asks for at least the
        // font's height plus 7.
        QTest::newRow("120 dpi") << 14 << 0;
        QTest::newRow("192 dpi") << 22 << 0;
    }
    void menuBarFollowsItsFont() {
        QFETCH(int, pixelSize);
        QFETCH(int, height);
        QMenuBar* bar = vcl::NewMenuBar();
        auto* list = bar->addMenu(QStringLiteral("&Información"));
        list->addAction(QStringLiteral("&Docentes del Curso"));
        QFont font = vcl::ToQFont(vcl::TFont{});
        font.setPixelSize(pixelSize);
        // Set after the list was added, so the bar has to pass the new font on to a list it
        // already holds.
        bar->setFont(font);
        const int fontHeight = QFontMetrics(font).height();
        if (height)
            QCOMPARE(bar->height(), height);
        else
            QVERIFY2(bar->height() >= fontHeight + 7, qPrintable(QString::number(bar->height())));
        // Equal limits mean a fixed height, which a layout can neither stretch nor squeeze.
        QCOMPARE(bar->minimumHeight(), bar->maximumHeight());
        QCOMPARE(list->font().pixelSize(), pixelSize);
        // The test owns the bar, and deleting it also deletes the list, which addMenu made as its
        // child.
        delete bar;
    }

    void windowSystemChoice_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("problem");
        QTest::newRow("X11 session") << ""
                                     << ""
                                     << ":0"
                                     << "xcb" << false;
        // An X display decides for xcb even when a Wayland one is there as well.
        QTest::newRow("Wayland with Xwayland") << ""
                                               << "wayland-0"
                                               << ":0"
                                               << "xcb" << false;
        QTest::newRow("Wayland alone") << ""
                                       << "wayland-0"
                                       << ""
                                       << "" << false;
        // The same displays as in the Xwayland row, but the explicit choice keeps xcb from being
        // picked.
        QTest::newRow("the user's choice") << "wayland"
                                           << "wayland-0"
                                           << ":0"
                                           << "" << false;
        QTest::newRow("offscreen") << "offscreen"
                                   << ""
                                   << ""
                                   << "" << false;
        QTest::newRow("no display at all") << ""
                                           << ""
                                           << ""
                                           << "" << true;
        // An explicit choice of X11 is not quietly swapped for the Wayland display at hand; it is
        // reported as a problem.
        QTest::newRow("X11 chosen, no X server") << "xcb"
                                                 << "wayland-0"
                                                 << ""
                                                 << "" << true;
    }
    void windowSystemChoice() {
        QFETCH(QString, chosen);
        QFETCH(QString, wayland);
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(bool, problem);
        const vcl::TWindowSystemChoice choice = vcl::ChooseWindowSystem(
            chosen.toStdString(), wayland.toStdString(), display.toStdString());
        QCOMPARE(QString::fromStdString(choice.platform), platform);
        // Only the presence of a message is compared, so its wording can change freely.
        QCOMPARE(!choice.problem.empty(), problem);
    }
};

RESOLVENTE_GUI_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"
