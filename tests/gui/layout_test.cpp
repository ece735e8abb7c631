// Loading a layout description: controls and menu items made, bound and
// parented, each fault in its one wording; and the scaling rule for a
// layout shown at another resolution.

#include <QMenuBar>
#include <QTest>
#include <climits>
#include <string>

#include "gui_test_main.h"
#include "menu_inspection.h"
#include "vcl/scaling.h"
#include "vcl/vcl.h"

namespace {

// A window whose menu comes from a layout description.
class TMenuForm : public vcl::TForm {
  public:
    // Null until LoadLayout fills them through the bindings. The names registered in the
    // constructor have to match those used in the layout.
    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* Top = nullptr;
    vcl::TMenuItem* Leaf = nullptr;

    // Fields and events are registered first because LoadLayout resolves the layout's names
    // against them. Leaving out "Leaf" makes loading throw, and the exception leaves the
    // constructor.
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

// A window of three controls: a group, and a label and a button inside it.
class TControlsForm : public vcl::TForm {
  public:
    vcl::TGroupBox* Box = nullptr;
    vcl::TLabel* Caption = nullptr;
    vcl::TButton* Go = nullptr;
    // Raised by the "GoClick" handler, so a test can tell that the handler named in the layout was
    // really connected.
    int clicks = 0;

    // The fields have fixed types, and those types matter as well as the names: a row called "Go"
    // must make a TButton to fit its field. The handler captures this, so it is valid only as long
    // as the form.
    explicit TControlsForm(std::span<const vcl::TControlSpec> rows) : vcl::TForm(nullptr) {
        vcl::TBindings bindings;
        bindings.Field("Box", Box);
        bindings.Field("Caption", Caption);
        bindings.Field("Go", Go);
        bindings.Event("GoClick", [this](vcl::TObject*) { ++clicks; });
        LoadLayout({.caption = "Controls", .width = 300, .height = 200, .controls = rows},
                   bindings);
    }
};

}  // namespace

// Keeps nothing between tests; each one builds its own layout rows and form on the stack.
class LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Each failing row changes one column of the loading row, so the expected wording belongs to
    // that one cause.
    void controlsFromALayoutDescription_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("fault");  // empty: loads
        QTest::newRow("loads") << "Go"
                               << "TButton"
                               << "Box"
                               << "GoClick"
                               << "";
        QTest::newRow("unknown class") << "Go"
                                       << "TListBox"
                                       << "Box"
                                       << "GoClick"
                                       << "Class not found: \"TListBox\"";
        QTest::newRow("unknown parent") << "Go"
                                        << "TButton"
                                        << "Nowhere"
                                        << "GoClick"
                                        << "Parent not found: \"Nowhere\"";
        // "Caption" does exist, but it is a label and cannot hold controls, so it is reported just
        // like a parent that is missing.
        QTest::newRow("parent holds no controls") << "Go"
                                                  << "TButton"
                                                  << "Caption"
                                                  << "GoClick"
                                                  << "Parent not found: \"Caption\"";
        QTest::newRow("no field") << "Stray"
                                  << "TButton"
                                  << "Box"
                                  << "GoClick"
                                  << "No field of its class for \"Stray\"";
        // The class is known and the name has a field, but that field points to a TButton. The
        // mismatch gets the same wording as a missing field.
        QTest::newRow("field of another class") << "Go"
                                                << "TEdit"
                                                << "Box"
                                                << "GoClick"
                                                << "No field of its class for \"Go\"";
        QTest::newRow("unknown handler") << "Go"
                                         << "TButton"
                                         << "Box"
                                         << "Missing"
                                         << "Handler not found: \"Missing\"";
    }
    void controlsFromALayoutDescription() {
        QFETCH(QString, name);
        QFETCH(QString, cls);
        QFETCH(QString, parent);
        QFETCH(QString, handler);
        QFETCH(QString, fault);
        // Named strings rather than temporaries, so the text is still there while the rows are in
        // use, even if a row only refers to it.
        const std::string nameText = name.toStdString(), classText = cls.toStdString(),
                          parentText = parent.toStdString(), handlerText = handler.toStdString();
        // "Box" and "Caption" are the same in each case and come before the row under test, so
        // that row can name either as its parent.
        const vcl::TControlSpec rows[] = {
            {.name = "Box", .className = "TGroupBox", .width = 200, .height = 100},
            {.name = "Caption", .className = "TLabel", .parent = "Box", .text = "a"},
            {.name = nameText,
             .className = classText,
             .parent = parentText,
             .left = 8,
             .top = 40,
             .width = 75,
             .height = 25,
             .text = "Go",
             .tabOrder = 0,
             .onClick = handlerText},
        };
        try {
            TControlsForm form(rows);
            // Getting here in a row that expects a fault is itself a failure. A fault in the
            // "loads" row fails in the catch block, where it is compared with an empty text.
            QVERIFY2(fault.isEmpty(), qPrintable("loaded, expected: " + fault));
            // "Box" names no parent in its row, so it is placed directly on the form.
            QCOMPARE(form.Box->Parent(), static_cast<vcl::TWinControl*>(&form));
            QCOMPARE(form.Caption->Parent(), static_cast<vcl::TWinControl*>(form.Box));
            QCOMPARE(form.Go->Parent(), static_cast<vcl::TWinControl*>(form.Box));
            QCOMPARE(form.Go->Name, std::string("Go"));
            QCOMPARE(QRect(form.Go->Left(), form.Go->Top(), form.Go->Width(), form.Go->Height()),
                     QRect(8, 40, 75, 25));
            QCOMPARE(form.Go->TabOrder, 0);
            // Click() needs no shown window here, and the handler has run by the time it returns,
            // so the count can be checked at once.
            form.Go->Click();
            QCOMPARE(form.clicks, 1);
        } catch (const vcl::EComponentError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), fault);
        }
    }

    // The first row loads; each of the others breaks one link: the parent name, the handler name
    // or the field for "Leaf".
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
        // "Top" names no parent and so goes on the bar, while "Leaf" goes wherever the parent
        // column says.
        const vcl::TMenuItemSpec items[] = {
            {.name = "Top", .caption = "Archivo"},
            {.name = "Leaf", .parent = parentName, .caption = "Abrir", .onClick = handlerName},
        };
        try {
            TMenuForm form(items, bindLeaf);
            QVERIFY2(fault.isEmpty(), qPrintable("loaded, expected: " + fault));
            QCOMPARE(form.Menu(), form.MainMenu1);
            QCOMPARE(form.Top->Items(0), form.Leaf);
            // An OnClick that is set proves that the handler was found by its name; the test does
            // not run it.
            QVERIFY(form.Leaf->OnClick);
            // Only "Archivo" is on the bar, because "Abrir" belongs to the list below it. The
            // ampersand is the automatic access key mark, absent from the caption in the layout.
            QCOMPARE(ActionTexts(qobject_cast<QMenuBar*>(form.MenuBarHandle())),
                     QStringList{"&Archivo"});
        } catch (const vcl::EComponentError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), fault);
        }
    }

    // The expected value is a * b / c rounded to the nearest whole number, with halves going away
    // from zero: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
    void mulDivRoundsHalfAwayFromZero_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("want");
        QTest::newRow("-11 at 120 ppi") << -11 << 120 << 96 << -14;
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("half away from zero") << -5 << 1 << 2 << -3;
        QTest::newRow("below half") << 13 << 16 << 13 << 16;
        // INT_MAX * 2 is beyond 32 bits, so the product must be formed in a wider type before it
        // is divided. The quotient 1073741823.5 then rounds up.
        QTest::newRow("no overflow in the product") << INT_MAX << 2 << 4 << 1073741824;
    }

    void mulDivRoundsHalfAwayFromZero() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, want);
        QCOMPARE(vcl::MulDiv(a, b, c), want);
    }

    // The arguments are the height, the resolution shown at and the resolution designed for. The
    // sign survives scaling: -11 at 144 against 96 is -16.5, which gives -17, and 20 at 120
    // against 96 is exactly 25.
    void fontHeightScalesOnlyOnAnotherResolution() {
        QCOMPARE(vcl::ScaleFontHeight(-11, 96, 96), -11);
        QCOMPARE(vcl::ScaleFontHeight(-11, 144, 96), -17);
        QCOMPARE(vcl::ScaleFontHeight(20, 120, 96), 25);
    }
};

RESOLVENTE_GUI_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
