// The floor for the start-up benchmark: the least a Qt 6 Widgets program does
// to put one top-level window on the screen. It carries the same caption and
// outer size as the welcome window so that both are measured the same way.
//
// Built twice: `minimal_qt` shows a bare window, which never initialises the
// font system; `minimal_qt_text` adds one line of text, so it pays for
// fontconfig as every program that shows text does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(798, 521);
#ifdef MINIMAL_QT_WITH_TEXT
    QLabel label(QStringLiteral("Universidad Nacional del Quelvara"), &window);
#endif
    window.show();
    return app.exec();
}
