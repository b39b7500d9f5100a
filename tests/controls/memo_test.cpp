#include "controls/memo.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QRawFont>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <QtEndian>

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

// A rewrite repaints only the rows that differ: what the screen then shows of the memo, its
// scroll bar included, must be what a paint of the whole memo shows.
struct RewriteCase
{
    const char *name;
    QStringList before;
    QStringList after;
    Memo::ScrollBarKind scrollBars = Memo::ScrollBarKind::None;
};

void PrintTo(const RewriteCase &c, std::ostream *out)
{
    *out << c.name;
}

class MemoRewrite : public testing::TestWithParam<RewriteCase>
{
};

const QString Wrapping = "a line far too long for the memo's width, wrapped onto rows below";

TEST_P(MemoRewrite, LeavesNoStalePixels)
{
    const RewriteCase &c = GetParam();
    Memo memo;
    memo.setCursorWidth(0); // no blinking caret to tell the screen from a paint anew
    memo.setScrollBars(c.scrollBars);
    memo.resize(200, 120);
    memo.setLines(c.before);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        return memo.screen()
                ->grabWindow(memo.winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_EQ(onScreen(), memo.grab().toImage().convertToFormat(QImage::Format_RGB32));

    memo.Rewrite(c.after);
    ASSERT_EQ(memo.Lines(), c.after);
    const QImage shown = onScreen();
    const QImage painted = memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), painted.pixel(x, y))
                    << "stale pixel at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
        Rewrites, MemoRewrite,
        testing::Values(
                RewriteCase{ "TheSameLines", { "one", "two", "three" }, { "one", "two", "three" } },
                RewriteCase{ "OneLineChanges", { "one", "two", "three" }, { "one", "2", "three" } },
                RewriteCase{ "FewerLines", { "one", "two", "three" }, { "one" } },
                RewriteCase{ "MoreLines", { "one" }, { "one", "two", "three" } },
                RewriteCase{ "ARowWrapsAndMovesTheRestDown",
                             { "one", "two", "three", "four" },
                             { "one", Wrapping, "three", "four" } },
                RewriteCase{ "ARowUnwrapsAndMovesTheRestUp",
                             { "one", Wrapping, "three", "four" },
                             { "one", "two", "three", "four" } },
                RewriteCase{ "TheScrollBarFollowsMoreLines",
                             { "one" },
                             QStringList(20, "a line"),
                             Memo::ScrollBarKind::Vertical },
                RewriteCase{ "TheScrollBarFollowsFewerLines",
                             QStringList(20, "a line"),
                             { "one" },
                             Memo::ScrollBarKind::Vertical }),
        [](const testing::TestParamInfo<RewriteCase> &info) { return info.param.name; });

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

// Liberation Sans under another name of the same length, which keeps every name record where it
// is, with its OS/2 and hhea tables edited and a table of Apple's bitmap strikes that FreeType does
// not use. Qt takes the line of a face with bitmap strikes from FreeType, in whole pixels, not from
// the tables, so the rows show whether the memo follows the tables.
QByteArray LiberationSansWithBitmapTable(const QString &name,
                                         const std::function<void(char *os2, char *hhea)> &edit)
{
    QFile file("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray face = file.readAll();
    const int tables = qFromBigEndian<quint16>(face.constData() + 4);
    const int directoryEnd = 12 + 16 * tables;
    char *os2 = nullptr, *hhea = nullptr;
    for (char *entry = face.data() + 12; entry < face.data() + directoryEnd; entry += 16) {
        const quint32 offset = qFromBigEndian<quint32>(entry + 8);
        if (QByteArrayView(entry, 4) == "OS/2")
            os2 = face.data() + offset;
        if (QByteArrayView(entry, 4) == "hhea")
            hhea = face.data() + offset;
        qToBigEndian<quint32>(offset + 16, entry + 8); // behind the entry added below
    }
    if (!os2 || !hhea)
        return {};
    edit(os2, hhea);
    char bitmaps[16] = { 'b', 'd', 'a', 't' };
    qToBigEndian<quint32>(face.size() + 16, bitmaps + 8);
    qToBigEndian<quint32>(4, bitmaps + 12);
    face.insert(directoryEnd, bitmaps, 16);
    face.append(4, '\0');
    qToBigEndian<quint16>(tables + 1, face.data() + 4);
    const QString from = "Liberation Sans";
    const auto utf16 = [](const QString &text) {
        QByteArray bigEndian;
        for (const QChar c : text)
            bigEndian.append(char(c.unicode() >> 8)).append(char(c.unicode()));
        return bigEndian;
    };
    return face.replace(from.toLatin1(), name.toLatin1()).replace(utf16(from), utf16(name));
}

// Liberation Typo asks for its typographic metrics: Qt's line is 17 px at 16 px, where the tables
// give 11.65 + 3.37 + 2.40, an 18-pixel pitch.
QByteArray TypographicFace()
{
    return LiberationSansWithBitmapTable("Liberation Typo", [](char *os2, char *) {
        qToBigEndian<quint16>(qFromBigEndian<quint16>(os2 + 62) | 0x80, os2 + 62);
    });
}

// Liberation Tall keeps the Windows metrics, made taller than hhea's ascent and descent, and a
// wider line gap in hhea: 2048 + 640 units and a gap of 384 give 16 + 5 + 3 px at 16 px, a pitch
// of 24 that exceeds Qt's line, which FreeType takes from hhea alone (21 px), by the gap.
QByteArray TallWindowsFace()
{
    return LiberationSansWithBitmapTable("Liberation Tall", [](char *os2, char *hhea) {
        qToBigEndian<quint16>(2048, os2 + 74);
        qToBigEndian<quint16>(640, os2 + 76);
        qToBigEndian<qint16>(384, hhea + 8);
    });
}

struct PitchCase
{
    const char *name;
    QString family;
    int pixelSize;
    bool bold;
    int pitch;
};

void PrintTo(const PitchCase &p, std::ostream *os)
{
    *os << p.name;
}

class MemoPitch : public testing::TestWithParam<PitchCase>
{
protected:
    static void SetUpTestSuite()
    {
        faces = { QFontDatabase::addApplicationFontFromData(TypographicFace()),
                  QFontDatabase::addApplicationFontFromData(TallWindowsFace()) };
    }
    static void TearDownTestSuite()
    {
        for (const int face : faces)
            QFontDatabase::removeApplicationFont(face);
    }

    static inline QList<int> faces;
};

// Rows lie the face's own pitch apart, from one line to the next and across the rows of a wrapped
// line, on every Qt. Liberation Sans's tables (2048 units; Windows ascent 1854 and descent 434,
// hhea's line gap 67) give 14.48 + 3.39 + 0.52 at 16 px and 11.77 + 2.75 + 0.43 at 13 px: the
// rows of the explanation and of the report on Debian 12. The font comes after the text has been
// painted, as a change of the desktop's fonts would; painting lays the text out.
TEST_P(MemoPitch, RowsLieTheFacesOwnPitchApart)
{
    Memo memo;
    memo.resize(200, 400);
    memo.setLines({ "first", "a line far too long for the memo's width, wrapped", "last" });
    memo.show();
    memo.grab();
    QFont font(GetParam().family);
    font.setPixelSize(GetParam().pixelSize);
    font.setBold(GetParam().bold);
    memo.setFont(font);
    ASSERT_EQ(QRawFont::fromFont(font).familyName(), GetParam().family);
    memo.grab();

    QList<int> tops;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        for (int row = 0; row < block.layout()->lineCount(); ++row) {
            QTextCursor start(block);
            start.setPosition(block.position() + block.layout()->lineAt(row).textStart());
            tops.append(memo.cursorRect(start).top());
        }
    }
    ASSERT_GT(tops.size(), 4) << "the long line wraps";
    for (int row = 1; row < tops.size(); ++row)
        EXPECT_EQ(tops[row] - tops[row - 1], GetParam().pitch) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(
        Faces, MemoPitch,
        testing::Values(
                PitchCase{ "Explanation", "Liberation Sans", 16, false, 19 },
                PitchCase{ "Report", "Liberation Sans", 13, true, 15 },
                PitchCase{ "TypographicLineQtTakesFromFreeType", "Liberation Typo", 16, false, 18 },
                PitchCase{ "WindowsLineQtTakesFromFreeType", "Liberation Tall", 16, false, 24 }),
        [](const testing::TestParamInfo<PitchCase> &info) { return info.param.name; });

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
