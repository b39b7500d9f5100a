#include "controls/memo.h"

#include <QTextCursor>

namespace trilines {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollBars(ScrollBarKind::None);
}

QStringList Memo::Lines() const {
    QStringList lines = toPlainText().split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();  // what follows the last line break, or all of an empty text
    return lines;
}

void Memo::setLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    setPlainText(text);
}

void Memo::Clear() { clear(); }

void Memo::Append(const QString& line) {
    const QString text = toPlainText();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    if (text.isEmpty() || text.endsWith(QLatin1Char('\n')))
        end.insertText(line + QLatin1Char('\n'));
    else
        end.insertText(QLatin1Char('\n') + line);
}

void Memo::setScrollBars(ScrollBarKind scrollBars) {
    scrollBars_ = scrollBars;
    setVerticalScrollBarPolicy(scrollBars == ScrollBarKind::Vertical ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
}

void Memo::setColor(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::Base, color);
    setPalette(colored);
}

void Memo::setFontPixelSize(int pixels) {
    QFont sized = font();
    sized.setPixelSize(pixels);
    setFont(sized);
}

}  // namespace trilines
