#pragma once
// The Qt side of how the windows appear to screen readers (through Qt's
// accessibility bridge): the layer's factory of accessible objects, windows
// as frames, roles Qt would not give a widget, and the invisible widget that
// speaks a window's announcements.

#include <QString>
#include <optional>

class QWidget;

namespace vcl {

// A role a widget is shown in instead of the one Qt gives it.
enum class TOwnRole { QtsOwn, Heading, Graphic };
using TOwnRoleOf = TOwnRole (*)(QWidget* widget);

// Makes Qt ask the layer first which accessible object a widget is: a
// form's window is a frame, any other widget takes the role `roleOf` gives
// it. Needs the application object; later calls do nothing.
void InstallAccessibleFactory(TOwnRoleOf roleOf);

// What is spoken for a changed widget, asked when it is spoken; none when
// the widget shows no control any more.
using TSpokenTextOf = std::optional<QString> (*)(const QWidget* changed);

// Notes that the program changed what `changed`, inside the client area
// `client` of a window, shows; the window's changes are spoken as one
// message once the current handler has returned: "name text, name text".
void QueueWindowAnnouncement(QWidget* client, QWidget* changed, TSpokenTextOf textOf);

}  // namespace vcl
