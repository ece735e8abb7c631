// A window the window manager has taken on is the manager's: its state
// property is written by the manager alone. Here a second connection plays a
// manager that minimises the window and brings it back, leaving its own
// state list on it, and the program must leave that list as it is. Runs on
// the xcb platform under an X server without a window manager.

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui_test_main.h"
#include "vcl/application.h"
#include "vcl/detail/error_box.h"
#include "vcl/form.h"

namespace {

// The manager's side: its own connection to the same display.
class FakeManager {
  public:
    FakeManager() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~FakeManager() { xcb_disconnect(connection_); }
    FakeManager(const FakeManager&) = delete;
    FakeManager& operator=(const FakeManager&) = delete;

    bool Connected() const { return xcb_connection_has_error(connection_) == 0; }

    xcb_atom_t Atom(const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)),
                                name),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // ICCCM's WM_STATE: 1 normal, 3 iconic; no icon window.
    void SetWmState(xcb_window_t window, std::uint32_t state) {
        const std::uint32_t words[2] = {state, XCB_WINDOW_NONE};
        const xcb_atom_t wmState = Atom("WM_STATE");
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2,
                            words);
        xcb_flush(connection_);
    }

    void SetAtoms(xcb_window_t window, const char* property, const std::vector<xcb_atom_t>& atoms) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom(property),
                            XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                            atoms.data());
        xcb_flush(connection_);
    }

    // Moves a window behind the program's back, as a manager that lets go
    // of a window leaves it where its frame stood.
    void Move(xcb_window_t window, int x, int y) {
        const std::uint32_t place[2] = {static_cast<std::uint32_t>(x),
                                        static_cast<std::uint32_t>(y)};
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        // Carried out before anything the program sends afterwards.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    QPoint Place(xcb_window_t window) {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
        return reply ? QPoint(reply->x, reply->y) : QPoint(-1, -1);
    }

    std::vector<xcb_atom_t> Atoms(xcb_window_t window, const char* property) {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, window, Atom(property), XCB_ATOM_ATOM, 0, 1024),
                nullptr),
            &std::free);
        if (!reply || reply->format != 32) return {};
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        return {data, data + xcb_get_property_value_length(reply.get()) / 4};
    }

  private:
    xcb_connection_t* connection_;
};

// Every request the program has sent is carried out once one of its own
// round trips returns.
void ProgramRoundTrip() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

class ManagedWindowTest : public QObject {
    Q_OBJECT

  private:
    // Shows `window` as the program does, then minimises and restores it as
    // a manager does, and checks that the state list the manager wrote
    // meanwhile is still there, unchanged.
    void MinimiseAndRestore(QWidget* window, const std::function<void()>& show) {
        FakeManager manager;
        QVERIFY2(manager.Connected(), "no X server at DISPLAY");
        show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto id = static_cast<xcb_window_t>(window->winId());

        // As a manager leaves a window that came back from its task-bar
        // entry demanding attention: its removal is still on its way.
        const std::vector<xcb_atom_t> managers{manager.Atom("_NET_WM_STATE_SKIP_PAGER"),
                                               manager.Atom("_NET_WM_STATE_DEMANDS_ATTENTION")};
        manager.SetWmState(id, 1);
        manager.SetAtoms(id, "_NET_WM_STATE", managers);
        manager.SetWmState(id, 3);
        QTRY_VERIFY_WITH_TIMEOUT(window->isMinimized(), 10000);
        manager.SetWmState(id, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isMinimized(), 10000);
        ProgramRoundTrip();
        QCOMPARE(manager.Atoms(id, "_NET_WM_STATE"), managers);
    }

  private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == "xcb",
                 qPrintable("needs the xcb platform, not " + QGuiApplication::platformName()));
    }

    void formRestoredFromIconic() {
        vcl::TForm form(nullptr);
        form.SetCaption("Ventana");
        MinimiseAndRestore(form.Handle(), [&form] { form.Show(); });
    }

    // Hidden by the program, the window is moved up by a title bar's height
    // before the program has read of it; shown again, it is where it was.
    void formShownAgainWhereItWas() {
        FakeManager manager;
        QVERIFY2(manager.Connected(), "no X server at DISPLAY");
        vcl::TForm form(nullptr);
        form.SetBounds(150, 120, 300, 200);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.Handle()));
        const auto id = static_cast<xcb_window_t>(form.Handle()->winId());
        ProgramRoundTrip();
        const QPoint place = manager.Place(id);
        QCOMPARE(place, QPoint(150, 120));

        form.Hide();
        ProgramRoundTrip();
        manager.Move(id, place.x(), place.y() - 37);
        // Shown at once: the program has not yet read of the move.
        form.Show();
        ProgramRoundTrip();
        QCOMPARE(manager.Place(id), place);
    }

    void errorBoxRestoredFromIconic() {
        vcl::ErrorBox box("Error", "Texto", vcl::TMessageBoxIcon::Error);
        MinimiseAndRestore(&box, [&box] { box.show(); });
    }
};

RESOLVENTE_GUI_TEST_MAIN(ManagedWindowTest)
#include "managed_window_test.moc"
