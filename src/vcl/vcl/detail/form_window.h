#pragma once
// The top-level widget of a form: forwards close, activation and frame
// changes to its form.

#include <QWidget>

namespace vcl {

class TForm;

class FormWindow : public QWidget {
  public:
    explicit FormWindow(TForm* form);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    TForm* form_;
};

}  // namespace vcl
