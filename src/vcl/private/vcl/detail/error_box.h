#pragma once
// The message box of the error report: a title, the error icon, a text and
// one OK button, with no minimise or maximise box. Its text is wrapped at
// word boundaries and, inside a word too long for a line, anywhere; a text
// too long for the screen is shown with its middle left out, while Ctrl+C
// copies and screen readers read the whole of it.

#include <QDialog>
#include <QString>
#include <functional>

#include "vcl/types.h"

class QLabel;

namespace vcl {

class ErrorBox : public QDialog {
  public:
    ErrorBox(const QString& caption, const QString& text, TMessageBoxIcon picture);

    // The text as given, and as the box shows it.
    const QString& Text() const noexcept { return text_; }
    QString ShownText() const;
    // What Ctrl+C puts on the clipboard: title, text and button between
    // dashed lines, as classic message boxes copy themselves.
    QString CopyText() const;

    // Sizes the box to its text within `area` (a screen's available area),
    // leaving out more of the text's middle while the box would not fit.
    void FitInto(const QRect& area);

    // Runs when the box is dismissed, just before it leaves the screen.
    void SetDismissing(std::function<void()> dismissing) { dismissing_ = std::move(dismissing); }

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QString text_;
    std::function<void()> dismissing_;
    QLabel* label_ = nullptr;
    QWidget* buttons_ = nullptr;
};

// At most `keep` characters of `text`: its beginning and its end around a
// "…" when it is longer. Never splits a character made of two UTF-16 units.
QString AbbreviateMiddle(const QString& text, qsizetype keep);

// `text` with a zero-width break opportunity after every character of each
// run without spaces wider than `width` pixels in `metrics`, so that word
// wrapping breaks such a run where the line ends.
QString BreakableRuns(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace vcl
