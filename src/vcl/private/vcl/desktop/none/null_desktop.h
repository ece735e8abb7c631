/*
 * Stateless implementation of TDesktop that Desktop() returns when the X11 factory makes no
 * desktop, and also before the application object exists, so callers always get a usable object
 * and need no null check.
 */
#pragma once
// The desktop where the window system says nothing of window managers (Qt's
// offscreen platform, Wayland): every request does nothing, every question
// finds nothing.

#include "vcl/desktop/desktop.h"

namespace vcl::desktop {

class TNullDesktop final : public TDesktop {
  public:
    // The sink is dropped, so none of its callbacks is called from here.
    void SetEventSink(TEventSink) override {}
    void SetWindowClass(std::string, std::string) override {}
    void PrepareToMap(QWidget*, TTaskBarEntry) override {}
    void JoinWorkspaceOf(QWidget*, const QWidget*) override {}
    bool ManagesWindows() override { return false; }
    // Withdrawn even for a window on the screen, so this says nothing about visibility.
    TWmState StateOf(QWidget*) override { return TWmState::Withdrawn; }
    // Empty means the order is unknown, not that the windows are gone.
    std::vector<QWidget*> HighestFirst(const std::vector<QWidget*>&) override { return {}; }
    bool OnAnotherWorkspace(QWidget*) override { return false; }
    bool OthersOnAnotherWorkspace(QWidget*) override { return false; }
    bool JustMadeIconicByManager(QWidget*) override { return false; }
    bool LeftItsOwnerBehind(QWidget*) override { return false; }
    std::uint32_t EventTime() override { return 0; }
    // False tells the caller that no activation will follow.
    bool RequestActivation(QWidget*, std::uint32_t) override { return false; }
    void DemandAttention(QWidget*) override {}
    void BringToCurrentWorkspace(QWidget*) override {}
    void KeepIconicWindowsInTaskBar() override {}
    bool ConnectionLost() override { return false; }
    void SendRequests() override {}
};

}  // namespace vcl::desktop
