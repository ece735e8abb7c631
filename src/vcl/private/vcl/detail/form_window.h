#pragma once
// The top-level widget of a form: reports close, activation, showing,
// minimising and frame changes to its form, which acts on them.

#include <QWidget>
#include <functional>
#include <optional>

namespace vcl {

class FormWindow : public QWidget {
  public:
    FormWindow();

    // What only the form acts on.
    struct TReports {
        // The window is being closed.
        std::function<void()> closing;
        // Its frame may have changed.
        std::function<void()> frameMaybeChanged;
        // It has become the active window.
        std::function<void()> activated;
        // It is about to be shown, before it is mapped; `byProgram` is false
        // when the window system brings it back from the iconic state.
        std::function<void(bool byProgram)> showing;
        // It has been minimised, or has come back from being minimised.
        std::function<void(bool minimised)> minimisedChanged;
    };
    void SetReports(TReports reports) { reports_ = std::move(reports); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void FrameMaybeChanged() {
        if (reports_.frameMaybeChanged) reports_.frameMaybeChanged();
    }

    TReports reports_;
    // Where the window itself (within its frame) stood when the program
    // last hid it.
    std::optional<QPoint> shownPosition_;
};

}  // namespace vcl
