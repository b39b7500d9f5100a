#include "controls/memo.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace trilines {
namespace {

struct LinesCase
{
    const char *name;
    QString text;
    QStringList lines;
};

void PrintTo(const LinesCase &p, std::ostream *os)
{
    *os << p.name;
}

class MemoLines : public testing::TestWithParam<LinesCase>
{
};

TEST_P(MemoLines, TextAndLinesAgree)
{
    Memo memo;
    memo.setPlainText(GetParam().text);
    EXPECT_EQ(memo.Lines(), GetParam().lines);
    memo.setLines(GetParam().lines);
    EXPECT_EQ(memo.Lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
        Texts, MemoLines,
        testing::Values(LinesCase{ "Empty", "", {} }, LinesCase{ "OneEmptyLine", "\n", { "" } },
                        LinesCase{ "BreakAfterEachLine", "a\nb c \n", { "a", "b c " } },
                        LinesCase{ "NoFinalBreak", "a\nb", { "a", "b" } },
                        LinesCase{ "EmptyLinesKept", "a\n\n \n", { "a", "", " " } }),
        [](const testing::TestParamInfo<LinesCase> &info) { return info.param.name; });

TEST(MemoTest, LinesAreStoredEachFollowedByALineBreak)
{
    Memo memo;
    memo.setLines({ "x ", "", " " });
    EXPECT_EQ(memo.toPlainText(), "x \n\n \n");
}

TEST(MemoTest, ClearThenAppendGivesTheLinesInOrder)
{
    Memo memo;
    memo.setLines({ "" });
    memo.Clear();
    EXPECT_TRUE(memo.Lines().isEmpty());
    memo.Append("Valid -");
    memo.Append("    L1=200");
    EXPECT_EQ(memo.Lines(), QStringList({ "Valid -", "    L1=200" }));
    EXPECT_EQ(memo.toPlainText(), "Valid -\n    L1=200\n");
}

TEST(MemoTest, AppendAfterTypedTextWithoutFinalBreakStartsANewLine)
{
    Memo memo;
    memo.setPlainText("typed");
    memo.Append("next");
    EXPECT_EQ(memo.Lines(), QStringList({ "typed", "next" }));
}

// Shift+Enter breaks the line inside its paragraph; the text shows that break as '\n' too.
TEST(MemoTest, AppendAfterTypedLineBreaksStartsNoEmptyLine)
{
    for (const QChar lineBreak : { QChar(u'\n'), QChar(QChar::LineSeparator) }) {
        Memo memo;
        memo.setPlainText(QStringLiteral("typed") + lineBreak);
        memo.Append("next");
        EXPECT_EQ(memo.Lines(), QStringList({ "typed", "next" })) << int(lineBreak.unicode());
    }
}

// An appended line leaves the caret and selection where they were: at the start after Clear,
// where a screen reader entering the memo starts reading, and at the end or inside the text.
TEST(MemoTest, AppendLeavesTheCaretWhereItWas)
{
    Memo memo;
    memo.Clear();
    memo.Append("Valid -");
    memo.Append("     L1=200");
    EXPECT_EQ(memo.textCursor().position(), 0);
    QTextCursor selection = memo.textCursor();
    selection.setPosition(2);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    memo.setTextCursor(selection);
    memo.Append("next");
    EXPECT_EQ(memo.textCursor().anchor(), 2);
    EXPECT_EQ(memo.textCursor().position(), 5);
    memo.moveCursor(QTextCursor::End);
    const int end = memo.textCursor().position();
    memo.Append("last");
    EXPECT_EQ(memo.textCursor().position(), end);
    EXPECT_EQ(memo.Lines().last(), "last");
}

TEST(MemoTest, WrapsAtTheWidthAndNeverScrollsSideways)
{
    Memo memo;
    memo.resize(120, 200);
    memo.setLines({ "a line that is far too long to fit into a narrow memo" });
    memo.show();
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GT(memo.document()->firstBlock().layout()->lineCount(), 1)
            << "the long line continues on further rows";
}

// A classic memo's vertical scroll bar shows whether or not there is anything to scroll, and a
// memo without one never shows it, however long its text.
TEST(MemoTest, VerticalScrollBarAlwaysShowsAndNoneNever)
{
    Memo withBar;
    withBar.setScrollBars(Memo::ScrollBarKind::Vertical);
    withBar.resize(100, 60);
    withBar.setLines({ "short" });
    withBar.show();
    EXPECT_TRUE(withBar.verticalScrollBar()->isVisible());

    Memo without;
    without.resize(100, 60);
    without.setLines(QStringList(30, "a line"));
    without.show();
    EXPECT_FALSE(without.verticalScrollBar()->isVisible());
}

TEST(MemoTest, EnterStartsANewLineAndTabMovesTheFocusOn)
{
    QWidget window;
    auto *memo = new Memo(&window);
    auto *next = new QLineEdit(&window);
    next->move(0, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "c");
    EXPECT_EQ(memo->toPlainText(), "ab\nc");
    EXPECT_FALSE(memo->isReadOnly());
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->toPlainText(), "ab\nc") << "Tab types nothing";
    EXPECT_TRUE(next->hasFocus());
}

struct PasteWay
{
    const char *name;
    std::function<void(Memo &, const QMimeData &)> paste;
};

void PrintTo(const PasteWay &p, std::ostream *os)
{
    *os << p.name;
}

// A clipboard whose owner has quit offers data without a single format.
class MemoPaste : public testing::TestWithParam<PasteWay>
{
protected:
    void SetUp() override
    {
        memo.setPlainText("kept");
        memo.show();
        memo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&memo));
        memo.moveCursor(QTextCursor::End);
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    void Paste(QMimeData *data)
    {
        QGuiApplication::clipboard()->setMimeData(data);
        GetParam().paste(memo, *data);
    }

    Memo memo;
};

TEST_P(MemoPaste, NothingOfferedInsertsNothing)
{
    Paste(new QMimeData);
    EXPECT_EQ(memo.toPlainText(), "kept");
}

TEST_P(MemoPaste, TextIsInsertedAtTheCursor)
{
    auto *data = new QMimeData;
    data->setText(" and pasted");
    Paste(data);
    EXPECT_EQ(memo.toPlainText(), "kept and pasted");
}

void Drop(Memo &memo, const QMimeData &data)
{
    const QPointF at(memo.viewport()->rect().bottomRight() - QPoint(2, 2));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &drop);
}

INSTANTIATE_TEST_SUITE_P(
        Ways, MemoPaste,
        testing::Values(PasteWay{ "CtrlV",
                                  [](Memo &memo, const QMimeData &) {
                                      QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
                                  } },
                        PasteWay{ "ShiftInsert",
                                  [](Memo &memo, const QMimeData &) {
                                      QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
                                  } },
                        PasteWay{ "PasteCommand",
                                  [](Memo &memo, const QMimeData &) { memo.paste(); } },
                        PasteWay{ "Drop", Drop }),
        [](const testing::TestParamInfo<PasteWay> &info) { return info.param.name; });

// Two rings: the light falls from the top left, so the upper and left sides are in shadow and
// the lower and right ones lit, the outer ring of each side lighter than the inner upper-left one.
TEST(MemoTest, SunkenEdgeTwoPixelsWide)
{
    Memo memo;
    memo.resize(100, 60);
    const QImage shot = memo.grab().toImage();
    const auto lightness = [&](int x, int y) { return shot.pixelColor(x, y).lightness(); };
    const int base = memo.palette().color(QPalette::Base).lightness();
    for (int ring : { 0, 1 }) {
        EXPECT_LT(lightness(ring, 30), base) << "left, ring " << ring;
        EXPECT_LT(lightness(50, ring), base) << "top, ring " << ring;
        EXPECT_GT(lightness(99 - ring, 30), lightness(ring, 30))
                << "right against left, ring " << ring;
        EXPECT_GT(lightness(50, 59 - ring), lightness(50, ring))
                << "bottom against top, ring " << ring;
    }
    EXPECT_LT(lightness(1, 30), lightness(0, 30)) << "the inner shadow is the deeper one";
    EXPECT_EQ(lightness(2, 30), base) << "the text area starts inside the edge";
}

TEST(MemoTest, ColorIsTheTextBackground)
{
    Memo memo;
    memo.setColor(QColor(255, 255, 221));
    memo.resize(100, 60);
    const QImage shot = memo.grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 40), QColor(255, 255, 221));
}

} // namespace
} // namespace trilines
