// Main menus: the automatic access keys, the menu bar following the item
// tree, and an item's handler running inside the fault guard.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "gui_test_main.h"
#include "menu_inspection.h"
#include "runtime/faults.h"
#include "vcl/vcl.h"

namespace {

// "K@offset" per caption, "-" for none.
QStringList Describe(const std::vector<vcl::TAccessKey>& keys) {
    // A zero key stands for no key. The offset counts bytes in the UTF-8 caption, not letters, so
    // the n of "Ángulo" is at 2, the Á taking two bytes.
    QStringList out;
    for (const auto& k : keys)
        out << (k.key ? QStringLiteral("%1@%2").arg(QChar(k.key)).arg(k.offset)
                      : QStringLiteral("-"));
    return out;
}

}  // namespace

// The slots share the one message box hook and its list, so a test that reads reports_ clears it
// first.
class MenusTest : public QObject {
    Q_OBJECT

    std::vector<std::string> reports_;

  private slots:
    void initTestCase() {
        // The hook holds this and stays installed after the slot ends, so each later report lands
        // in reports_ and no test waits on an open box.
        vcl::Application->SetMessageBoxHook(
            [this](const vcl::TMessageBoxRequest& r) { reports_.push_back(r.text); });
    }

    void automaticAccessKeys_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("menu bar") << QStringList{"Información"} << QStringList{"I@0"}
                                  << QStringList{"&Información"};
        QTest::newRow("list") << QStringList{"Docentes del Curso"} << QStringList{"D@0"}
                              << QStringList{"&Docentes del Curso"};
        // Keys are given in caption order. Archivo takes A; Abrir finds A gone and takes b at 1;
        // Ayuda finds A gone too and takes y at 1.
        QTest::newRow("first letter taken")
            << QStringList{"Archivo", "Abrir", "Ayuda"} << QStringList{"A@0", "B@1", "Y@1"}
            << QStringList{"&Archivo", "A&brir", "A&yuda"};
        QTest::newRow("case does not matter")
            << QStringList{"abc", "ABC"} << QStringList{"A@0", "B@1"}
            << QStringList{"&abc", "A&BC"};
        // The first caption takes 1. In "1 Dos" the 1 is gone and the blank is passed over, which
        // leaves D at offset 2.
        QTest::newRow("digits count, blanks do not")
            << QStringList{"1 Uno", "1 Dos"} << QStringList{"1@0", "D@2"}
            << QStringList{"&1 Uno", "1 &Dos"};
        QTest::newRow("non-ASCII letters are skipped")
            << QStringList{"Año", "Ángulo"} << QStringList{"A@0", "N@2"}
            << QStringList{"&Año", "Á&ngulo"};
        // The letter itself is two bytes long, yet its upper case is plain I. The marker goes
        // before the whole letter, at offset 0.
        QTest::newRow("upper case of dotless i is ASCII")
            << QStringList{"ıx"} << QStringList{"I@0"} << QStringList{"&ıx"};
        // The key offset refers to the caption as given. In the shown text the literal ampersand
        // is doubled, then the marker follows, which makes three in a row.
        QTest::newRow("literal ampersand before the key")
            << QStringList{"&Copiar"} << QStringList{"C@1"} << QStringList{"&&&Copiar"};
        QTest::newRow("literal ampersand after the key")
            << QStringList{"R&D"} << QStringList{"R@0"} << QStringList{"&R&&D"};
        // The third caption holds just A and B, both taken by then, so it gets no key and its text
        // stays unmarked.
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
        // The views point into the strings of storage, so they are made once it is full; a later
        // push_back could move the strings and leave the views dangling.
        const std::vector<std::string_view> views(storage.begin(), storage.end());
        const auto found = vcl::AutomaticAccessKeys(views);
        QCOMPARE(Describe(found), keys);
        QStringList shown;
        for (size_t i = 0; i < storage.size(); ++i)
            shown << QString::fromStdString(vcl::MenuTextWithAccessKey(storage[i], found[i]));
        QCOMPARE(shown, texts);
    }

    void malformedTextNeverBecomesAKey() {
        // FF never occurs in UTF-8, and C3 opens a two-byte letter that z cannot complete. Both
        // bytes are passed over but still counted, so Z is at 2.
        const std::string_view caption = "\xFF\xC3z";
        const auto keys = vcl::AutomaticAccessKeys(std::span(&caption, 1));
        QCOMPARE(Describe(keys), QStringList{"Z@2"});
    }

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
        // Filling the item tree alone changes nothing on the form; the bar comes with SetMenu.
        QCOMPARE(form.Menu(), nullptr);
        QCOMPARE(form.MenuBarHandle(), nullptr);

        form.SetMenu(menu);
        QCOMPARE(form.Menu(), menu);
        QCOMPARE(menu->Window(), &form);
        auto* bar = qobject_cast<QMenuBar*>(form.MenuBarHandle());
        QVERIFY(bar);
        QCOMPARE(ActionTexts(bar), (QStringList{"&Archivo", "A&yuda"}));
        QVERIFY(ListOf(bar, 0));
        // Keys are unique within one list, not across the menu: Abrir may have A although Archivo
        // has it in the bar.
        QCOMPARE(ActionTexts(ListOf(bar, 0)), QStringList{"&Abrir"});
        QCOMPARE(file->AccessKey(), 'A');
        QCOMPARE(about->AccessKey(), 'Y');

        // A new caption or a removed item shows at once, keys given anew.
        file->SetCaption("Edición");
        // Edición gives up A for E, so Ayuda moves from y back to its first letter.
        QCOMPARE(ActionTexts(bar), (QStringList{"&Edición", "&Ayuda"}));
        delete file;  // takes "Abrir" out of the tree with it
        QCOMPARE(ActionTexts(bar), QStringList{"&Ayuda"});
        QCOMPARE(open->Parent(), nullptr);

        form.SetMenu(nullptr);
        // Detaching the menu empties the bar, but the QMenuBar object lives on.
        QVERIFY(bar->actions().isEmpty());
        QCOMPARE(menu->Window(), nullptr);
        form.SetMenu(menu);
        delete menu;
        // Deleting a menu that is still attached clears the form's pointer to it.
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
        // The sender is stored before the throw, so the test can tell a handler that ran and
        // failed from one that never ran.
        item->OnClick = [&](vcl::TObject* s) {
            sender = s;
            throw runtime::EConvertError("from a menu item");
        };
        reports_.clear();
        // The action's signal calls the handler before trigger returns, so both results can be
        // checked at once.
        ListOf(qobject_cast<QMenuBar*>(form.MenuBarHandle()), 0)->actions().at(0)->trigger();
        QCOMPARE(sender, static_cast<vcl::TObject*>(item));
        // The report adds a full stop that the thrown text lacks.
        QCOMPARE(reports_, std::vector<std::string>{"from a menu item."});
    }
};

RESOLVENTE_GUI_TEST_MAIN(MenusTest)
#include "menus_test.moc"
