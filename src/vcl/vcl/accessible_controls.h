#pragma once
// How the windows and controls appear to screen readers: the roles the
// layer gives them beyond Qt's, a reading order that follows the screen,
// and announcements of texts the program changes (the Qt side is
// vcl/detail/accessibility.h).

namespace vcl {

class TControl;
class TForm;

// Makes Qt ask the layer first which accessible object a widget is: a
// control whose row asks for a heading is one, a picture is a graphic.
// Needs the application object; later calls do nothing.
void InstallAccessibility();

// Orders the children of the window and of each container in it as a
// reader takes them in: line by line from the top, left to right within a
// line. Two controls stand on one line when each one's top edge is above
// the other's vertical middle. A container whose controls overlap keeps its
// creation order, which is also their stacking order. The menu bar comes
// before the client area.
void ArrangeReadingOrder(TForm& form);

// Notes that the program changed the text of an announced control; the
// window's changes are spoken as one message once the current handler has
// returned: "name text, name text".
void QueueAnnouncement(TControl& control);

}  // namespace vcl
