// What the layer tells screen readers, read through Qt's accessibility
// interfaces (the same ones the AT-SPI bridge serves): reading order, the
// captions that name controls, roles, and announcements of changed texts.

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "gui_test_main.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/vcl.h"

namespace {

using vcl::TControlSpec;

// A window made from a table of controls, each bound by its name.
class TTableForm : public vcl::TForm {
  public:
    // The bindings have to be complete before LoadLayout, which fills the map entries through
    // them. A row that cannot be loaded makes the constructor throw, and no form is left behind.
    explicit TTableForm(std::span<const TControlSpec> rows) : vcl::TForm(nullptr) {
        vcl::TBindings bindings;
        for (const TControlSpec& row : rows)
            bindings.Field(row.name, controls[std::string(row.name)]);
        LoadLayout({.caption = "Tabla", .width = 400, .height = 300, .controls = rows}, bindings);
    }
    // A map keeps its entries in place while others are added, so an entry bound for an early row
    // stays valid as later rows go in. Looking up a name that is not in the table adds a null
    // pointer instead of failing.
    std::map<std::string, vcl::TControl*> controls;
};

// Names of the controls under `container`, in the order a screen reader
// takes them.
QStringList ReadingOrder(QWidget* container) {
    // Follows the child order of the accessibility interface and not the widget tree's own.
    // Children that belong to no vcl control are left out; each child's object must be a widget,
    // as the cast does not check it.
    QStringList names;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(container);
    for (int i = 0; i < iface->childCount(); ++i)
        if (const vcl::TControl* control =
                vcl::ControlOf(static_cast<QWidget*>(iface->child(i)->object())))
            names << QString::fromStdString(control->Name);
    return names;
}

// Boxes are images without text, so nothing but their geometry and place in the table can
// influence the order.
TControlSpec Box(std::string_view name, int left, int top, int width, int height) {
    return {.name = name,
            .className = "TImage",
            .left = left,
            .top = top,
            .width = width,
            .height = height};
}

QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    return QAccessible::queryAccessibleInterface(widget)->text(kind);
}

// Finds the message by its role among the direct children of the client area, and gives null while
// none has been created. A widget that exists but is hidden is still returned, so callers check
// visibility separately.
QWidget* Announcement(vcl::TForm& form) {
    for (QWidget* child :
         form.ClientHandle()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (QAccessible::queryAccessibleInterface(child)->role() == QAccessible::Notification)
            return child;
    return nullptr;
}

}  // namespace

// Each test builds its own form and shares no state with the others. A slot ending in _data fills
// the table for the slot named without that ending, which runs once per row, so the two must be
// renamed together.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void readingOrder_data() {
        QTest::addColumn<std::vector<TControlSpec>>("rows");
        QTest::addColumn<QStringList>("order");
        // "right" starts two pixels higher than "left", but their spans 10 to 30 and 12 to 32
        // overlap, so they count as one row read from the left. "down" starts at 50, below both.
        QTest::newRow("below and beside")
            << std::vector{Box("down", 10, 100, 50, 20), Box("right", 200, 10, 50, 20),
                           Box("left", 10, 12, 50, 20)}
            << QStringList{"left", "right", "down"};
        // A tall button whose top is a little above the first of three rows
        // of caption and field: it reads with that row.
        QTest::newRow("tall control beside rows")
            << std::vector{Box("a", 16, 42, 6, 13), Box("b", 16, 74, 6, 13),
                           Box("Ent_a", 41, 37, 80, 21), Box("Ent_b", 41, 69, 80, 21),
                           Box("Resolver", 136, 32, 89, 89)}
            << QStringList{"a", "Ent_a", "Resolver", "b", "Ent_b"};
        // A picture beside a caption, the caption's second line just below.
        QTest::newRow("picture beside a caption")
            << std::vector{Box("line1", 16, 24, 451, 37), Box("line2", 16, 168, 435, 37),
                           Box("picture", 544, 16, 153, 153)}
            << QStringList{"line1", "picture", "line2"};
        // The boxes share the area from x 20 to 70 and y 50 to 60. Sorting by top edge would put
        // "over" first, at 10 against 50; the order of the table has to win here.
        QTest::newRow("overlapping controls keep their stacking order")
            << std::vector{Box("under", 10, 50, 100, 100), Box("over", 20, 10, 50, 50)}
            << QStringList{"under", "over"};
    }
    void readingOrder() {
        QFETCH(std::vector<TControlSpec>, rows);
        QFETCH(QStringList, order);
        // The form is never shown, so the order must already be right once the layout is loaded.
        TTableForm form(rows);
        QCOMPARE(ReadingOrder(form.ClientHandle()), order);
    }

    void captionNamesItsControl() {
        const std::vector rows{TControlSpec{.name = "Caption",
                                            .className = "TLabel",
                                            .left = 8,
                                            .top = 8,
                                            .text = "X1",
                                            .focusControl = "Field"},
                               TControlSpec{.name = "Field",
                                            .className = "TEdit",
                                            .left = 30,
                                            .top = 8,
                                            .width = 80,
                                            .height = 21,
                                            .tabOrder = 0}};
        TTableForm form(rows);
        // The cast gives null if the row produced another class, and QVERIFY then leaves the test
        // before the pointer is used.
        auto* caption = dynamic_cast<vcl::TLabel*>(form.controls["Caption"]);
        QVERIFY(caption);
        // The caption's row comes before the field's, so the name can only be resolved once the
        // later control exists.
        QCOMPARE(caption->FocusControl(), form.controls["Field"]);
        // The field's row gives neither a text nor an accessible name, so "X1" can only have come
        // from the caption.
        QCOMPARE(AccessibleText(form.controls["Field"]->Handle(), QAccessible::Name),
                 QString("X1"));
        // The caption shows nothing new: no access key, the same text.
        QCOMPARE(caption->Text(), std::string("X1"));
    }

    // A focusControl naming nothing the caption can name, or on a row that is
    // no caption, is a layout fault.
    void captionNamingNothingIsALayoutFault_data() {
        QTest::addColumn<QString>("captionClass");
        QTest::addColumn<QString>("named");
        // Each data row breaks one condition. Here the caption is valid but no row carries the
        // name.
        QTest::newRow("names no control") << "TLabel"
                                          << "Missing";
        // "Other" exists, but it is itself a label and cannot take the focus.
        QTest::newRow("names a control that takes no focus") << "TLabel"
                                                             << "Other";
        // "Field" would be a valid target, so only the class of the naming row is at fault.
        QTest::newRow("the row is no caption") << "TStaticText"
                                               << "Field";
    }
    void captionNamingNothingIsALayoutFault() {
        QFETCH(QString, captionClass);
        QFETCH(QString, named);
        // Declared ahead of the rows, so these strings outlive the specs built from them.
        const std::string captionClassText = captionClass.toStdString(),
                          namedText = named.toStdString();
        const std::vector rows{
            TControlSpec{.name = "Caption",
                         .className = captionClassText,
                         .text = "a",
                         .focusControl = namedText},
            TControlSpec{.name = "Other", .className = "TLabel", .top = 30, .text = "b"},
            TControlSpec{.name = "Field",
                         .className = "TEdit",
                         .left = 30,
                         .width = 80,
                         .height = 21,
                         .tabOrder = 0}};
        // The fault is raised while the form is being constructed, so QFAIL is reached only if
        // loading wrongly succeeds. An exception of another type is not caught here and does not
        // pass for the expected one.
        try {
            TTableForm form(rows);
            QFAIL("loaded, expected a layout fault");
        } catch (const vcl::EComponentError& e) {
            // The whole message is compared, first the row at fault and then the name it gave, so
            // rewording it in the library means changing this line too.
            QCOMPARE(QString::fromStdString(e.Message()),
                     "No caption or no control for \"Caption\" naming \"" + named + "\"");
        }
    }

    void roles() {
        const std::vector rows{
            TControlSpec{.name = "Title",
                         .className = "TStaticText",
                         .text = "Docentes",
                         .accessibleRole = vcl::arHeading},
            TControlSpec{.name = "Plain", .className = "TStaticText", .top = 40, .text = "Texto"},
            TControlSpec{.name = "Picture",
                         .className = "TImage",
                         .top = 80,
                         .width = 10,
                         .height = 10,
                         .accessibleName = "Parábola",
                         .accessibleDescription = "Corta el eje x"}};
        TTableForm form(rows);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.Handle());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("Tabla"));
        // "Title" and "Plain" are of the same class and differ in the role given in the row, so
        // together they show that accessibleRole replaces the default one.
        QAccessibleInterface* title =
            QAccessible::queryAccessibleInterface(form.controls["Title"]->Handle());
        QCOMPARE(title->role(), QAccessible::Heading);
        QCOMPARE(title->text(QAccessible::Name), QString("Docentes"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.controls["Plain"]->Handle())->role(),
                 QAccessible::StaticText);
        QAccessibleInterface* picture =
            QAccessible::queryAccessibleInterface(form.controls["Picture"]->Handle());
        // No role is given for the picture, so Graphic is what the image class reports by itself.
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QString("Parábola"));
        QCOMPARE(picture->text(QAccessible::Description), QString("Corta el eje x"));
    }

    void changedTextsAreAnnouncedTogether() {
        const std::vector rows{
            TControlSpec{.name = "L1", .className = "TLabel", .text = "X1", .focusControl = "R1"},
            TControlSpec{
                .name = "L2", .className = "TLabel", .top = 30, .text = "X2", .focusControl = "R2"},
            TControlSpec{.name = "R1",
                         .className = "TEdit",
                         .left = 30,
                         .width = 80,
                         .height = 21,
                         .tabOrder = 0,
                         .announceChanges = true},
            TControlSpec{.name = "R2",
                         .className = "TEdit",
                         .left = 30,
                         .top = 30,
                         .width = 80,
                         .height = 21,
                         .tabOrder = 1,
                         .announceChanges = true},
            TControlSpec{.name = "Quiet",
                         .className = "TEdit",
                         .top = 60,
                         .width = 80,
                         .height = 21,
                         .tabOrder = 2}};
        TTableForm form(rows);
        form.Show();
        // This has to come before any announced change: the message widget stays once it is made,
        // and its mere absence would then no longer prove anything.
        form.controls["Quiet"]->SetText("nada");
        QCoreApplication::processEvents();
        QVERIFY2(!Announcement(form), "a control that is not announced was");

        // Both texts change without a return to the event loop in between, as they would inside
        // one handler, and must end up in a single message.
        form.controls["R1"]->SetText("2.000");
        form.controls["R2"]->SetText("1.000");
        QVERIFY(!Announcement(form) ||
                !Announcement(form)->isVisible());  // not before the handler ends
        // Running the pending events stands for the end of the handler; the announcement is due
        // only now.
        QCoreApplication::processEvents();
        QWidget* message = Announcement(form);
        QVERIFY(message);
        QVERIFY(message->isVisible());
        // The message is visible to the accessibility layer but must take up no room in the
        // window.
        QCOMPARE(message->size(), QSize(0, 0));
        // Each part is the caption's text, a space and the new value, and the parts are joined by
        // a comma: "X1" with "2.000", then "X2" with "1.000".
        QCOMPARE(AccessibleText(message, QAccessible::Name), QString("X1 2.000, X2 1.000"));

        // The same texts again are announced again; the message is shown anew.
        int shown = 0;
        // Counts show events and returns false, so that they still reach the widget. The count is
        // a reference to the local above, which outlives the filter.
        struct Counter : QObject {
            int& count;
            explicit Counter(int& c) : count(c) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Show) ++count;
                return false;
            }
        } counter(shown);
        // Installed after the first announcement, so only the second one is counted, and on the
        // same widget, which must therefore be reused.
        message->installEventFilter(&counter);
        form.controls["R1"]->SetText("2.000");
        form.controls["R2"]->SetText("1.000");
        QCoreApplication::processEvents();
        // Zero would mean that the message had stayed visible or that equal texts were ignored;
        // two would mean that the changes were announced one by one.
        QCOMPARE(shown, 1);
        QCOMPARE(AccessibleText(message, QAccessible::Name), QString("X1 2.000, X2 1.000"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it or its meta-object would be missing at link time.
RESOLVENTE_GUI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
