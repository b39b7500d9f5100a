#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QStringList>

class QPlainTextDocumentLayout;

namespace trilines {

// An editable, word-wrapping multi-line text in a sunken edge, with a line list like a classic
// edit control's: the text is the lines, each followed by a line break. Tab moves the focus on,
// Enter starts a new line, and nothing scrolls sideways. Given a Color of its own, it writes in the
// desktop's text colour where that reads on it, and in black otherwise. Its rows lie as far apart
// as its face's own tables say, whatever Qt makes of them.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(ScrollBarKind ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    enum class ScrollBarKind { None, Vertical };
    Q_ENUM(ScrollBarKind)

    explicit Memo(QWidget *parent = nullptr);

    // The lines of the text; a line break at the very end starts no further line.
    QStringList Lines() const;
    void setLines(const QStringList &lines);
    void Clear();
    // Adds a line at the end, as the last line of the list; the caret stays where it was.
    void Append(const QString &line);
    // Clear, then an Append of each line, with the edits and events of those, shown at once.
    void Rewrite(const QStringList &lines);

    ScrollBarKind ScrollBars() const { return scrollBars_; }
    void setScrollBars(ScrollBarKind scrollBars);
    QColor Color() const { return palette().color(QPalette::Base); }
    void setColor(const QColor &color);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void KeepCaret(int anchor, int position);
    void KeepTextReadable();

    QPlainTextDocumentLayout *layout_;
    ScrollBarKind scrollBars_ = ScrollBarKind::None;
    bool colourFixed_ = false;
};

} // namespace trilines
