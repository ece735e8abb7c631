// The least-work floor for the start-up benchmark: a QApplication whose
// top-level window is one QLabel with a caption, at the welcome window's
// outer size and under its title. Nothing else is made, so whatever the
// program does beyond this before its window is mapped is its own cost.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Universidad Nacional del Quelvara"));
    label.setWindowTitle(QStringLiteral("Form1"));
    label.resize(798, 521);
    label.show();
    return app.exec();
}
