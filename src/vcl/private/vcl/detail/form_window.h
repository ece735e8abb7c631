#pragma once
// The top-level widget of a form: forwards close, activation and frame
// changes to its form.

#include <QWidget>
#include <functional>
#include <optional>

namespace vcl {

class TForm;

// The form whose window is `window`, if any.
TForm* FormOf(const QWidget* window);

class FormWindow : public QWidget {
  public:
    explicit FormWindow(TForm* form);

    // What only the form itself acts on: the window is being closed, or its
    // frame may have changed.
    struct TReports {
        std::function<void()> closing;
        std::function<void()> frameMaybeChanged;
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

    TForm* form_;
    TReports reports_;
    // Where the window itself (within its frame) stood when the program
    // last hid it.
    std::optional<QPoint> shownPosition_;
};

}  // namespace vcl
