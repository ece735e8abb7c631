// The floor for the start-up benchmark: the least a Qt 6 Widgets program does
// to put one top-level window on the screen. It carries the same caption and
// outer size as the welcome window so that both are measured the same way.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.resize(798, 521);
    window.show();
    return app.exec();
}
