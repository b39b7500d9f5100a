#include "controls/memo.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace trilines {
namespace {

struct LinesCase {
    const char* name;
    QString text;
    QStringList lines;
};

void PrintTo(const LinesCase& p, std::ostream* os) { *os << p.name; }

class MemoLines : public testing::TestWithParam<LinesCase> {};

TEST_P(MemoLines, TextAndLinesAgree) {
    Memo memo;
    memo.setPlainText(GetParam().text);
    EXPECT_EQ(memo.Lines(), GetParam().lines);
    memo.setLines(GetParam().lines);
    EXPECT_EQ(memo.Lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MemoLines,
    testing::Values(LinesCase{"Empty", "", {}},
                    LinesCase{"OneEmptyLine", "\n", {""}},
                    LinesCase{"BreakAfterEachLine", "a\nb c \n", {"a", "b c "}},
                    LinesCase{"NoFinalBreak", "a\nb", {"a", "b"}},
                    LinesCase{"EmptyLinesKept", "a\n\n \n", {"a", "", " "}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST(MemoTest, LinesAreStoredEachFollowedByALineBreak) {
    Memo memo;
    memo.setLines({"x ", "", " "});
    EXPECT_EQ(memo.toPlainText(), "x \n\n \n");
}

TEST(MemoTest, ClearThenAppendGivesTheLinesInOrder) {
    Memo memo;
    memo.setLines({""});
    memo.Clear();
    EXPECT_TRUE(memo.Lines().isEmpty());
    memo.Append("Valid -");
    memo.Append("    L1=200");
    EXPECT_EQ(memo.Lines(), QStringList({"Valid -", "    L1=200"}));
    EXPECT_EQ(memo.toPlainText(), "Valid -\n    L1=200\n");
}

TEST(MemoTest, AppendAfterTypedTextWithoutFinalBreakStartsANewLine) {
    Memo memo;
    memo.setPlainText("typed");
    memo.Append("next");
    EXPECT_EQ(memo.Lines(), QStringList({"typed", "next"}));
}

// Shift+Enter breaks the line inside its paragraph; the text shows that break as '\n' too.
TEST(MemoTest, AppendAfterTypedLineBreaksStartsNoEmptyLine) {
    for (const QChar lineBreak : {QChar(u'\n'), QChar(QChar::LineSeparator)}) {
        Memo memo;
        memo.setPlainText(QStringLiteral("typed") + lineBreak);
        memo.Append("next");
        EXPECT_EQ(memo.Lines(), QStringList({"typed", "next"})) << int(lineBreak.unicode());
    }
}

// An appended line leaves the caret and selection where they were: at the start after Clear,
// where a screen reader entering the memo starts reading, and at the end or inside the text.
TEST(MemoTest, AppendLeavesTheCaretWhereItWas) {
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

TEST(MemoTest, WrapsAtTheWidthAndNeverScrollsSideways) {
    Memo memo;
    memo.resize(120, 200);
    memo.setLines({"a line that is far too long to fit into a narrow memo"});
    memo.show();
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GT(memo.document()->firstBlock().layout()->lineCount(), 1)
        << "the long line continues on further rows";
}

TEST(MemoTest, ScrollBarsSetting) {
    Memo memo;
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo.setScrollBars(Memo::ScrollBarKind::Vertical);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(MemoTest, EnterStartsANewLineAndTabMovesTheFocusOn) {
    QWidget window;
    auto* memo = new Memo(&window);
    auto* next = new QLineEdit(&window);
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

TEST(MemoTest, ColorIsTheTextBackground) {
    Memo memo;
    memo.setColor(QColor(255, 255, 221));
    memo.resize(100, 60);
    const QImage shot = memo.grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 40), QColor(255, 255, 221));
}

}  // namespace
}  // namespace trilines
