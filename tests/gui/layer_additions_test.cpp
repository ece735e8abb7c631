// Layer pieces the welcome and course teachers windows rest on: automatic
// access keys, main menus, the static text, the bitmap button and the JPEG
// picture.

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <memory>
#include <vector>

#include "assets/assets.h"
#include "gui_test_main.h"
#include "runtime/faults.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/vcl.h"

namespace {

// "K@offset" per caption, "-" for none.
QStringList Describe(const std::vector<vcl::TAccessKey>& keys) {
    QStringList out;
    // A zero key stands for "no key". Offsets count UTF-8 bytes of the caption, not characters, so
    // the n of "Ángulo" reads "N@2": the two bytes of "Á" come before it.
    for (const auto& k : keys)
        out << (k.key ? QStringLiteral("%1@%2").arg(QChar(k.key)).arg(k.offset)
                      : QStringLiteral("-"));
    return out;
}

// Serves a menu bar and a drop-down list alike, since both keep their entries as widget actions.
// The texts keep their ampersands, which is how the tests see where an access key was put.
QStringList ActionTexts(const QWidget* container) {
    QStringList out;
    for (const QAction* a : container->actions()) out << a->text();
    return out;
}

// Null when the entry has no list below it. The index must be within the bar's actions, because
// at() only asserts its range.
QMenu* ListOf(const QMenuBar* bar, int index) { return bar->actions().at(index)->menu(); }

// A window whose menu comes from a layout description.
class TMenuForm : public vcl::TForm {
  public:
    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* Top = nullptr;
    vcl::TMenuItem* Leaf = nullptr;

    // The bindings must be complete before LoadLayout, which looks names up in them. With bindLeaf
    // false the "Leaf" row finds no field, and the EComponentError leaves the constructor, so no
    // form comes into being.
    TMenuForm(std::span<const vcl::TMenuItemSpec> items, bool bindLeaf) : vcl::TForm(nullptr) {
        vcl::TBindings bindings;
        bindings.Field("MainMenu1", MainMenu1);
        bindings.Field("Top", Top);
        if (bindLeaf) bindings.Field("Leaf", Leaf);
        bindings.Event("LeafClick", [](vcl::TObject*) {});
        LoadLayout({.caption = "Menu",
                    .width = 300,
                    .height = 200,
                    .menu = "MainMenu1",
                    .menuItems = items},
                   bindings);
    }
};

}  // namespace

// Forms and controls are local to each test. What the tests share is reports_, filled by the
// message box hook, so a test that reads it has to clear it first.
class LayerAdditionsTest : public QObject {
    Q_OBJECT

    std::vector<std::string> reports_;

  private slots:
    void initTestCase() {
        vcl::Application->SetMessageBoxHook(
            [this](const vcl::TMessageBoxRequest& r) { reports_.push_back(r.text); });
    }

    // Captions are served in order: each takes its first ASCII letter or digit, compared in upper
    // case, that no earlier caption in the list holds.
    void automaticAccessKeys_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("menu bar") << QStringList{"Información"} << QStringList{"I@0"}
                                  << QStringList{"&Información"};
        QTest::newRow("list") << QStringList{"Docentes del Curso"} << QStringList{"D@0"}
                              << QStringList{"&Docentes del Curso"};
        // "Archivo" takes A. "Abrir" finds A gone and takes b at byte 1; "Ayuda" also passes over
        // A and takes y at byte 1.
        QTest::newRow("first letter taken")
            << QStringList{"Archivo", "Abrir", "Ayuda"} << QStringList{"A@0", "B@1", "Y@1"}
            << QStringList{"&Archivo", "A&brir", "A&yuda"};
        QTest::newRow("case does not matter")
            << QStringList{"abc", "ABC"} << QStringList{"A@0", "B@1"}
            << QStringList{"&abc", "A&BC"};
        // "1 Uno" holds the 1, so "1 Dos" passes over its own 1 and the blank at byte 1 and lands
        // on D at byte 2.
        QTest::newRow("digits count, blanks do not")
            << QStringList{"1 Uno", "1 Dos"} << QStringList{"1@0", "D@2"}
            << QStringList{"&1 Uno", "1 &Dos"};
        QTest::newRow("non-ASCII letters are skipped")
            << QStringList{"Año", "Ángulo"} << QStringList{"A@0", "N@2"}
            << QStringList{"&Año", "Á&ngulo"};
        QTest::newRow("upper case of dotless i is ASCII")
            << QStringList{"ıx"} << QStringList{"I@0"} << QStringList{"&ıx"};
        // An ampersand in the caption is text, so it is doubled to show as itself. The key C sits
        // at byte 1 and its mark follows the pair: "&&" and "&C" make three in a row.
        QTest::newRow("literal ampersand before the key")
            << QStringList{"&Copiar"} << QStringList{"C@1"} << QStringList{"&&&Copiar"};
        QTest::newRow("literal ampersand after the key")
            << QStringList{"R&D"} << QStringList{"R@0"} << QStringList{"&R&&D"};
        // "ab" takes A and "ba" takes B. The third caption has no free letter left, so it gets no
        // key and its text stays unmarked.
        QTest::newRow("nothing left")
            << QStringList{"ab", "ba", "ab"} << QStringList{"A@0", "B@0", "-"}
            << QStringList{"&ab", "&ba", "ab"};
        QTest::newRow("no letter or digit")
            << QStringList{"", "--", "¿?"} << QStringList{"-", "-", "-"}
            << QStringList{"", "--", "¿?"};
    }
    void automaticAccessKeys() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, texts);
        std::vector<std::string> storage;
        for (const QString& c : captions) storage.push_back(c.toStdString());
        // The views point into storage, so storage is filled completely first: a later push_back
        // could move the strings and leave the views dangling.
        const std::vector<std::string_view> views(storage.begin(), storage.end());
        const auto found = vcl::AutomaticAccessKeys(views);
        // A mismatch returns from the test here, so the loop below indexes found only when it has
        // an entry for each caption.
        QCOMPARE(Describe(found), keys);
        QStringList shown;
        for (size_t i = 0; i < storage.size(); ++i)
            shown << QString::fromStdString(vcl::MenuTextWithAccessKey(storage[i], found[i]));
        QCOMPARE(shown, texts);
    }

    void malformedTextNeverBecomesAKey() {
        // 0xFF cannot occur in UTF-8, and 0xC3 opens a two-byte character that z cannot complete.
        // Each is passed over as one byte, which puts z at byte 2. The z also ends the hex escape;
        // a letter from a to f there would be read as part of it.
        const std::string_view caption = "\xFF\xC3z";
        const auto keys = vcl::AutomaticAccessKeys(std::span(&caption, 1));
        QCOMPARE(Describe(keys), QStringList{"Z@2"});
    }

    // Ownership and place in the tree are separate ties: the form owns the menu and the items,
    // while Add says where they appear. The test relies on this when it deletes "file" and goes on
    // using "open".
    void mainMenuFillsTheMenuBarAndFollowsChanges() {
        vcl::TForm form(nullptr);
        auto* menu = new vcl::TMainMenu(&form);
        auto* file = new vcl::TMenuItem(&form);
        auto* open = new vcl::TMenuItem(&form);
        auto* about = new vcl::TMenuItem(&form);
        file->SetCaption("Archivo");
        open->SetCaption("Abrir");
        about->SetCaption("Ayuda");
        menu->Items()->Add(file);
        file->Add(open);
        menu->Items()->Add(about);
        QCOMPARE(form.Menu(), nullptr);
        QCOMPARE(form.MenuBarHandle(), nullptr);

        form.SetMenu(menu);
        QCOMPARE(form.Menu(), menu);
        QCOMPARE(menu->Window(), &form);
        auto* bar = qobject_cast<QMenuBar*>(form.MenuBarHandle());
        QVERIFY(bar);
        QCOMPARE(ActionTexts(bar), (QStringList{"&Archivo", "A&yuda"}));
        QVERIFY(ListOf(bar, 0));
        // Keys are unique per list, so "Abrir" can have A here although "Archivo" holds A on the
        // bar.
        QCOMPARE(ActionTexts(ListOf(bar, 0)), QStringList{"&Abrir"});
        QCOMPARE(file->AccessKey(), 'A');
        QCOMPARE(about->AccessKey(), 'Y');

        // A new caption or a removed item shows at once, keys given anew.
        file->SetCaption("Edición");
        // With "Archivo" gone no earlier caption holds A, so "Ayuda" moves from y back to its
        // first letter.
        QCOMPARE(ActionTexts(bar), (QStringList{"&Edición", "&Ayuda"}));
        delete file;  // takes "Abrir" out of the tree with it
        QCOMPARE(ActionTexts(bar), QStringList{"&Ayuda"});
        QCOMPARE(open->Parent(), nullptr);

        // Detaching empties the bar but keeps the widget, so the bar pointer taken earlier is
        // still usable.
        form.SetMenu(nullptr);
        QVERIFY(bar->actions().isEmpty());
        QCOMPARE(menu->Window(), nullptr);
        form.SetMenu(menu);
        // Deleting an attached menu must also clear the form's pointer to it, or Menu() would
        // return a dead object.
        delete menu;
        QCOMPARE(form.Menu(), nullptr);
    }

    void choosingAnItemRunsItsHandlerGuarded() {
        vcl::TForm form(nullptr);
        auto* menu = new vcl::TMainMenu(&form);
        auto* top = new vcl::TMenuItem(&form);
        auto* item = new vcl::TMenuItem(&form);
        top->SetCaption("Información");
        item->SetCaption("Docentes del Curso");
        menu->Items()->Add(top);
        top->Add(item);
        form.SetMenu(menu);
        vcl::TObject* sender = nullptr;
        // The sender is noted before the throw, so one click shows both who was passed in and what
        // became of the exception.
        item->OnClick = [&](vcl::TObject* s) {
            sender = s;
            throw runtime::EConvertError("from a menu item");
        };
        reports_.clear();
        // trigger() runs the handler before it returns, so sender and reports_ can be checked at
        // once. The exception has to be caught inside the layer; it must not pass out through Qt's
        // signal call. The report is its message with a full stop added.
        ListOf(qobject_cast<QMenuBar*>(form.MenuBarHandle()), 0)->actions().at(0)->trigger();
        QCOMPARE(sender, static_cast<vcl::TObject*>(item));
        QCOMPARE(reports_, std::vector<std::string>{"from a menu item."});
    }

    // Each failing row differs from the loading one in a single column, so the fault can be put
    // down to that column.
    void menuFromALayoutDescription_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("bindLeaf");
        QTest::addColumn<QString>("fault");  // empty: loads
        QTest::newRow("loads") << "Top"
                               << "LeafClick" << true << "";
        QTest::newRow("unknown parent") << "Nowhere"
                                        << "LeafClick" << true << "Parent not found: \"Nowhere\"";
        QTest::newRow("unknown handler") << "Top"
                                         << "Missing" << true << "Handler not found: \"Missing\"";
        QTest::newRow("no field") << "Top"
                                  << "LeafClick" << false << "No field of its class for \"Leaf\"";
    }
    void menuFromALayoutDescription() {
        QFETCH(QString, parent);
        QFETCH(QString, handler);
        QFETCH(bool, bindLeaf);
        QFETCH(QString, fault);
        const std::string parentName = parent.toStdString(), handlerName = handler.toStdString();
        const vcl::TMenuItemSpec items[] = {
            {.name = "Top", .caption = "Archivo"},
            {.name = "Leaf", .parent = parentName, .caption = "Abrir", .onClick = handlerName},
        };
        try {
            TMenuForm form(items, bindLeaf);
            // Reaching this line means the form loaded, which is a failure in a row that expects a
            // fault. The reverse case, a fault in the "loads" row, fails in the catch block
            // against the empty text.
            QVERIFY2(fault.isEmpty(), qPrintable("loaded, expected: " + fault));
            QCOMPARE(form.Menu(), form.MainMenu1);
            QCOMPARE(form.Top->Items(0), form.Leaf);
            QVERIFY(form.Leaf->OnClick);
            QCOMPARE(ActionTexts(qobject_cast<QMenuBar*>(form.MenuBarHandle())),
                     QStringList{"&Archivo"});
        } catch (const vcl::EComponentError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), fault);
        }
    }

    void staticTextSizesItselfToItsTextAndEdge_data() {
        // "extra" is the total added to the width and to the height, not an amount per side.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("frame");
        QTest::newRow("no edge") << int(vcl::sbsNone) << 0 << int(QFrame::NoFrame);
        QTest::newRow("sunken") << int(vcl::sbsSunken) << 4 << int(QFrame::Panel | QFrame::Sunken);
    }
    void staticTextSizesItselfToItsTextAndEdge() {
        QFETCH(int, style);
        QFETCH(int, extra);
        QFETCH(int, frame);
        vcl::TStaticText text(nullptr);
        text.SetFont({"MS Sans Serif", 20, vcl::fsBold});
        text.SetBorderStyle(vcl::TStaticBorderStyle(style));
        text.SetText("Docentes del Curso");
        // Measuring with the font made from the control's own TFont lets the expected size follow
        // the installed face instead of fixed pixel numbers.
        const QFont font = vcl::ToQFont(text.Font());
        QVERIFY2(QFontMetrics(font).height() <= 20, "a positive height is the whole cell");
        const QFontMetrics metrics(font);
        QCOMPARE(text.Width(), metrics.horizontalAdvance("Docentes del Curso") + extra);
        QCOMPARE(text.Height(), metrics.height() + extra);
        QCOMPARE(static_cast<QLabel*>(text.Handle())->frameStyle(), frame);
        QVERIFY(!text.TabStop());
        QCOMPARE(text.Handle()->focusPolicy(), Qt::NoFocus);
    }

    void bitBtnIsACustomButtonDoingOnlyItsClick() {
        vcl::TBitBtn button(nullptr);
        QCOMPARE(button.Kind, vcl::bkCustom);
        QVERIFY(button.TabStop());
        int clicks = 0;
        button.OnClick = [&](vcl::TObject*) { ++clicks; };
        button.SetText("Cerrar");
        QTest::mouseClick(button.Handle(), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(QString::fromStdString(button.Text()), QStringLiteral("Cerrar"));
    }

    void storedEmblemDecodesToGrayAndDraws() {
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromMemory(assets::EmblemJpeg());
        // Loading leaves the picture undecoded; the first Draw decodes it, as the checks on either
        // side of the drawing show.
        QVERIFY(!jpeg.Decoded());
        QImage canvas(160, 160, QImage::Format_RGB32);
        canvas.fill(Qt::green);
        {
            QPainter painter(&canvas);
            jpeg.Draw(painter, 2, 3);
        }
        QVERIFY(jpeg.Decoded());
        QVERIFY(jpeg.Grayscale());
        QCOMPARE(jpeg.Width(), 153);
        QCOMPARE(jpeg.Height(), 153);
        // Drawn at (2,3), the last pixel (152,152) lands on (154,155), still inside the canvas.
        // The point (20,100) is off the diagonal, where an exchange of x and y can show.
        for (const QPoint p : {QPoint(0, 0), QPoint(76, 76), QPoint(152, 152), QPoint(20, 100)}) {
            // The canvas pixel carries an opaque alpha byte that the decoded value lacks, so it is
            // masked off before comparing.
            const QRgb drawn = canvas.pixel(p + QPoint(2, 3)) & 0xFFFFFF;
            const std::uint32_t decoded = jpeg.Pixel(p.x(), p.y());
            QVERIFY2(drawn == decoded, qPrintable(QStringLiteral("at %1,%2: drawn %3, decoded %4")
                                                      .arg(p.x())
                                                      .arg(p.y())
                                                      .arg(drawn, 6, 16)
                                                      .arg(decoded, 6, 16)));
            QCOMPARE(decoded & 0xFF, (decoded >> 16) & 0xFF);  // gray: red equals blue
        }
        QCOMPARE(canvas.pixel(1, 1) & 0xFFFFFF, 0x00FF00u);
    }

    void damagedDataFailsOnceThenDrawsNothing_data() {
        QTest::addColumn<QByteArray>("data");
        const auto emblem = assets::EmblemJpeg();
        const QByteArray whole(reinterpret_cast<const char*>(emblem.data()),
                               qsizetype(emblem.size()));
        QByteArray damagedHeader = whole;
        // Writing to the copy detaches it, so whole stays intact for the truncated row. Byte 3 is
        // the code of the marker that follows the two-byte start of the JPEG.
        damagedHeader[3] = '\x00';
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("damaged marker") << damagedHeader;
        QTest::newRow("not a JPEG") << QByteArray("BM not a picture");
        QTest::newRow("empty") << QByteArray();
    }
    void damagedDataFailsOnceThenDrawsNothing() {
        QFETCH(QByteArray, data);
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromMemory({reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<size_t>(data.size())});
        QImage canvas(160, 160, QImage::Format_RGB32);
        canvas.fill(Qt::green);
        QPainter painter(&canvas);
        QString message;
        try {
            jpeg.Draw(painter, 0, 0);
        } catch (const runtime::Exception& e) {
            message = QString::fromStdString(e.Message());
        }
        // The message stays empty if Draw did not throw, so this also proves that the fault was
        // raised. Loading is outside the try block: bad data must be accepted there and fail only
        // on use.
        QVERIFY2(QRegularExpression("^JPEG error #\\d+$").match(message).hasMatch(),
                 qPrintable(message));
        QVERIFY(jpeg.Failed());
        // Outside any try block, so a second exception would escape and fail the test.
        jpeg.Draw(painter, 0, 0);  // no second fault
        painter.end();
        QCOMPARE(canvas.pixel(5, 5) & 0xFFFFFF, 0x00FF00u);

        // New data is tried afresh.
        jpeg.LoadFromMemory(assets::EmblemJpeg());
        jpeg.Decode();
        QVERIFY(jpeg.Decoded());
    }
};

RESOLVENTE_GUI_TEST_MAIN(LayerAdditionsTest)
#include "layer_additions_test.moc"
