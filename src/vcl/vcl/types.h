#pragma once
// Small value types shared by the layer's classes: the handler signature,
// cursors, window states, static text edges and message box icons.

#include <functional>

namespace vcl {

class TObject;

// A handler bound by a layout description; it receives the control that
// raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TCursor { crDefault, crHandPoint };
inline constexpr TCursor crDefault = TCursor::crDefault;
inline constexpr TCursor crHandPoint = TCursor::crHandPoint;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// The edge a static text draws around itself.
enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
inline constexpr TStaticBorderStyle sbsNone = TStaticBorderStyle::sbsNone;
inline constexpr TStaticBorderStyle sbsSingle = TStaticBorderStyle::sbsSingle;
inline constexpr TStaticBorderStyle sbsSunken = TStaticBorderStyle::sbsSunken;

// The picture a message box shows beside its text.
enum class TMessageBoxIcon { None, Error };

}  // namespace vcl
