#pragma once
// Looking into the menu bar Qt shows for a window's main menu.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

inline QStringList ActionTexts(const QWidget* container) {
    QStringList out;
    for (const QAction* a : container->actions()) out << a->text();
    return out;
}

inline QMenu* ListOf(const QMenuBar* bar, int index) { return bar->actions().at(index)->menu(); }
