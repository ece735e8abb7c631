#pragma once
// Places in the accessibility tree in the screen's own pixels. Qt's AT-SPI
// bridge hands on QAccessibleInterface::rect() as it is, in Qt's
// device-independent pixels; where Qt scales the windows (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS) that is not where a magnifier or mouse review
// finds the object on the screen.

class QAccessibleInterface;
class QObject;

namespace vcl {

// True when Qt draws some screen at a scale other than 1 and the screen's
// pixels are what assistive technologies count in (X11).
bool AccessiblePlacesNeedScaling();

// The interface Qt's own factories give `object`, or null. For use inside
// an interface factory, which must answer null while AskingQtFor(object).
QAccessibleInterface* QtAccessibleFor(QObject* object);
bool AskingQtFor(const QObject* object);

// For an interface factory to return: an interface that answers as `inner`
// does, with its rectangles (and the points asked about) in the screen's
// pixels. Takes `inner` over; the interfaces it hands out are wrapped too.
QAccessibleInterface* InScreenPixels(QAccessibleInterface* inner);

}  // namespace vcl
