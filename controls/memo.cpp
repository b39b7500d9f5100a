#include "controls/memo.h"

#include "controls/readable_colour.h"

#include "controls/memo_scroll_bar.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace trilines {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    // A classic edit control's text starts right inside its sunken edge, so the explanatory text
    // wraps where it was written to.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(2);
    setVerticalScrollBar(new MemoScrollBar(this));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollBars(ScrollBarKind::None);
}

QStringList Memo::Lines() const
{
    QStringList lines = toPlainText().split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // what follows the last line break, or all of an empty text
    return lines;
}

void Memo::setLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    setPlainText(text);
}

void Memo::Clear()
{
    clear();
}

// The text ends with a line break where its last block is empty or ends with a line separator
// (Shift+Enter), both of which the text shows as '\n'; looking at the last block alone spares
// copying the whole text for every appended line.
void Memo::Append(const QString &line)
{
    const QString last = document()->lastBlock().text();
    const int caretAnchor = textCursor().anchor();
    const int caretPosition = textCursor().position();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    if (last.isEmpty() || last.endsWith(QChar::LineSeparator))
        end.insertText(line + QLatin1Char('\n'));
    else
        end.insertText(QLatin1Char('\n') + line);
    KeepCaret(caretAnchor, caretPosition);
}

// A caret at the end would move along with the appended text. Kept where it was (after Clear,
// at the start), it lets a screen reader read a filled memo from its first line on entering it.
void Memo::KeepCaret(int anchor, int position)
{
    if (textCursor().anchor() == anchor && textCursor().position() == position)
        return;
    QTextCursor caret(document());
    caret.setPosition(anchor);
    caret.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(caret);
}

// Every paste and drop comes through here. Qt 6.4 reads the first offered format without asking
// whether there is one, and a clipboard or selection whose owner has quit offers none: that would
// crash, and there is nothing to insert anyway.
void Memo::insertFromMimeData(const QMimeData *source)
{
    if (source && !source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}

void Memo::setScrollBars(ScrollBarKind scrollBars)
{
    scrollBars_ = scrollBars;
    setVerticalScrollBarPolicy(scrollBars == ScrollBarKind::Vertical ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
}

void Memo::setColor(const QColor &color)
{
    colourFixed_ = true;
    SetPaletteColour(*this, QPalette::Base, color);
    KeepTextReadable();
}

void Memo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (SchemeMayHaveChanged(*event))
        KeepTextReadable();
}

void Memo::KeepTextReadable()
{
    if (colourFixed_)
        SetPaletteColour(
                *this, QPalette::Text,
                ReadableOn(Color(), SchemePalette(*this).color(QPalette::Text), Qt::black));
}

} // namespace trilines
