/*
 * Finds word boundaries by sorting characters into white space, separators and word characters,
 * and scanning over runs of one class. The two steps work on plain indices and keep no state, and
 * the double click's span is put together from a step back and a step forward.
 */
#include "vcl/detail/line_words.h"

namespace vcl {

namespace {

bool IsSeparator(QChar c) {
    switch (c.unicode()) {
        case u'.':
        case u',':
        case u'?':
        case u'!':
        case u'@':
        case u'#':
        case u'$':
        case u':':
        case u';':
        case u'-':
        case u'<':
        case u'>':
        case u'[':
        case u']':
        case u'(':
        case u')':
        case u'{':
        case u'}':
        case u'=':
        case u'/':
        case u'+':
        case u'%':
        case u'&':
        case u'^':
        case u'*':
        case u'\'':
        case u'"':
        case u'`':
        case u'~':
        case u'|':
        case u'\\':
            return true;
        default:
            return false;
    }
}

bool IsWordCharacter(QChar c) { return !c.isSpace() && !IsSeparator(c); }

}  // namespace

qsizetype NextWordPosition(const QString& text, qsizetype position) {
    const qsizetype length = text.size();
    if (position < 0 || position >= length) return position;
    // From white space neither loop moves, and only the skip below applies. In "ab, cd" the steps
    // from 0 land on 2, then 4.
    if (IsSeparator(text[position])) {
        while (position < length && IsSeparator(text[position])) ++position;
    } else {
        while (position < length && IsWordCharacter(text[position])) ++position;
    }
    while (position < length && text[position].isSpace()) ++position;
    return position;
}

qsizetype PreviousWordPosition(const QString& text, qsizetype position) {
    if (position <= 0 || position > text.size()) return position;
    while (position > 0 && text[position - 1].isSpace()) --position;
    if (position > 0 && IsSeparator(text[position - 1])) {
        while (position > 0 && IsSeparator(text[position - 1])) --position;
    } else {
        while (position > 0 && IsWordCharacter(text[position - 1])) --position;
    }
    return position;
}

WordSpan WordAt(const QString& text, qsizetype position) {
    // Stepping back from one further on finds the word that begins at `position`: in "ab cd", 3
    // gives 3 to 5, not the word before.
    const qsizetype next = position + 1 > text.size() ? text.size() : position + 1;
    const qsizetype start = PreviousWordPosition(text, next);
    qsizetype end = NextWordPosition(text, start);
    while (end > position && text[end - 1].isSpace()) --end;
    return {start, end};
}

}  // namespace vcl
