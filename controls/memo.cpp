#include "controls/memo.h"

#include "controls/readable_colour.h"
#include "controls/edge_painters.h"

#include <QDataStream>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace trilines {

namespace {

// The distance from one row of text to the next that a face's own tables give at its size: the
// ascent and descent of OS/2's Windows metrics, or of its typographic ones where the face asks
// for those, and the line gap of hhea, or of the typographic metrics, below. The gap counts with
// the Windows metrics too, so that the rows lie as far apart whichever Qt draws them, not as far
// as that Qt makes of the face. 0 where the face has no such tables.
qreal FacePitch(const QRawFont &face)
{
    const QByteArray hhea = face.fontTable("hhea");
    const QByteArray os2 = face.fontTable("OS/2");
    if (hhea.size() < 10 || os2.size() < 78 || face.unitsPerEm() <= 0)
        return 0;
    // The tables are big-endian, as a data stream reads them.
    const auto at = [](const QByteArray &table, int offset, auto value) {
        QDataStream in(table);
        in.skipRawData(offset);
        in >> value;
        return value;
    };
    const bool typographic = at(os2, 62, quint16()) & 0x80;
    const int ascent = typographic ? at(os2, 68, qint16()) : at(os2, 74, quint16());
    const int descent = typographic ? -at(os2, 70, qint16()) : at(os2, 76, quint16());
    const int gap = typographic ? at(os2, 72, qint16()) : at(hhea, 8, qint16());
    // Qt holds each of them in 1/64 pixel before it adds them up and takes whole pixels.
    const auto pixels = [&](int units) {
        return std::round(units * face.pixelSize() / face.unitsPerEm() * 64) / 64;
    };
    return std::ceil(pixels(ascent) + pixels(descent) + std::max(pixels(gap), 0.0));
}

// Lays the rows of every block one face pitch apart, or further where Qt makes a row taller (a
// character from another face), and makes the block as tall as its rows.
class FacePitchLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // While held, the layout tells the views nothing; the release tells them once of the size
    // and of a change anywhere. Every edit would otherwise set the scroll bar to the lines there
    // are so far, and repaint it and the view as many times.
    void Hold() { blockSignals(true); }
    void Release()
    {
        blockSignals(false);
        emit documentSizeChanged(documentSize());
        emit update();
    }

    // Every view of the text asks for a block's rectangle before it looks at its rows, and Qt
    // lays a block out again from inside this call or just before it.
    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        QRectF bounds = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout *rows = block.layout();
        const qreal pitch = Pitch();
        if (!block.isVisible() || pitch == 0)
            return bounds;
        qreal top = 0;
        for (int i = 0; i < rows->lineCount(); ++i) {
            QTextLine row = rows->lineAt(i);
            row.setPosition(QPointF(row.x(), top));
            top += std::max(pitch, row.height());
        }
        bounds.setHeight(top + (block.next().isValid() ? 0 : document()->documentMargin()));
        return bounds;
    }

private:
    qreal Pitch() const
    {
        const QFont font = document()->defaultFont();
        if (pitch_ < 0 || font != font_) {
            font_ = font;
            pitch_ = FacePitch(QRawFont::fromFont(font));
        }
        return pitch_;
    }

    mutable QFont font_;
    mutable qreal pitch_ = -1;
};

} // namespace

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *text = new QTextDocument(this);
    layout_ = new FacePitchLayout(text);
    text->setDocumentLayout(layout_);
    setDocument(text);
    text->setDefaultFont(font());
    // A classic edit control's text starts right inside its sunken edge, so the explanatory text
    // wraps where it was written to.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(2);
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

// Assistive technology is told of the Clear and of each line, one event each, as a screen reader
// follows a report written line by line; the view and its scroll bar are brought up to date once.
void Memo::Rewrite(const QStringList &lines)
{
    auto *layout = static_cast<FacePitchLayout *>(layout_);
    layout->Hold();
    Clear();
    for (const QString &line : lines)
        Append(line);
    layout->Release();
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

// The sunken edge, which the scroll area would otherwise have its frame draw with Qt's own edges.
bool Memo::event(QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QPlainTextEdit::event(event);
    QPainter painter(this);
    DrawSunkenPanelEdges(painter, frameRect(), palette());
    return true;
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
