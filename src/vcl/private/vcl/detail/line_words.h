#pragma once
// Qt's word steps of a single-line field (Ctrl+Left, Ctrl+Right, a double
// click's word), on a text too long to hand to QTextLayout: the same
// character classes QTextLayout's SkipWords uses (white space, and the
// punctuation it takes for word separators), so the step lands where
// QLineEdit's would, however far that is.

#include <QString>

namespace vcl {

// Where Ctrl+Right from `position` lands: past the rest of its word (or run
// of separators) and the white space after it.
qsizetype NextWordPosition(const QString& text, qsizetype position);
// Where Ctrl+Left from `position` lands: back over white space, then to the
// start of the word (or run of separators) before it.
qsizetype PreviousWordPosition(const QString& text, qsizetype position);
// The word a double click at `position` selects, as QLineEdit selects it.
struct WordSpan {
    qsizetype start;
    qsizetype end;
};
WordSpan WordAt(const QString& text, qsizetype position);

}  // namespace vcl
