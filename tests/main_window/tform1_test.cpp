/*
 * Builds a new main form for each test and compares what it holds and shows with fixed values:
 * geometry, stacking, texts, fonts, colours, ranges, picture decoding, focus order and scrolling.
 * The tests reach the controls through the form's fields or by object name, and the parameterised
 * fixtures run one body over a table of cases on that same form. Whether the form has been shown
 * matters: start-up state is read before show(), while hit tests, pixels and focus need it
 * afterwards. Pixel checks grab the form and use client area coordinates, which match the grab
 * while nothing is scrolled.
 */
#include "main_window/tform1.h"

#include "build_settings.h"

#include "controls/form/client_area.h"
#include "tests/support/shown_form.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <vector>

namespace trilines {
namespace {

QWidget *ClientAreaOf(TForm1 &form)
{
    // The search is by type and recursive, so it finds the client area however deeply the scroll
    // area nests it.
    return form.findChild<ClientArea *>();
}
QScrollArea *ScrollAreaOf(TForm1 &form)
{
    return form.findChild<QScrollArea *>();
}

// The control of the client area that shows at a point of it: the topmost one.
QWidget *ControlAt(TForm1 &form, QPoint at)
{
    // childAt gives the deepest widget at the point, which may be an inner part of a control, such
    // as a memo's viewport. The loop climbs from there to the direct child of the client area.
    // Where no child lies at the point the result is null.
    QWidget *widget = ClientAreaOf(form)->childAt(at);
    while (widget && widget->parentWidget() != ClientAreaOf(form))
        widget = widget->parentWidget();
    return widget;
}

// The form is built in the constructor but not shown, so a test can look at the state before the
// first show. Each test gets its own form, so edits, sizes and focus do not carry over to the
// next.
class TForm1Test : public testing::Test
{
protected:
    TForm1Test() : form(std::make_unique<TForm1>()) { }

    void Show()
    {
        form->show();
        // show() returns before the window system has put the window up; waiting for the exposure
        // makes sure that it is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Key tests need the active window: without one, QApplication::focusWidget() is null and there
    // is nothing to send keys to.
    void ShowAndActivate() { test::ShowAndActivate(*form); }

    std::unique_ptr<TForm1> form;
};

// Geometry -------------------------------------------------------------------------------------

struct Placement
{
    // Serves both as the object name to look up and as the test's name suffix, so it must be
    // unique in the table and hold just letters, digits and underscores.
    const char *name;
    QRect rect; // in the client area
};

// GoogleTest finds this overload through the type's namespace and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Placement &p, std::ostream *os)
{
    *os << p.name;
}

class ControlPlacement : public TForm1Test, public testing::WithParamInterface<Placement>
{
};

TEST_P(ControlPlacement, SitsAtItsPlaceAndSize)
{
    form->show();
    // findChild also descends into nested widgets, so finding the control does not prove where it
    // sits. The parent check at the end does, and it makes the geometry one relative to the client
    // area.
    const auto *control = ClientAreaOf(*form)->findChild<QWidget *>(GetParam().name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), GetParam().rect);
    EXPECT_EQ(control->parentWidget(), ClientAreaOf(*form));
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlPlacement,
                         testing::Values(Placement{ "Image1", { 520, 8, 381, 264 } },
                                         Placement{ "Image2", { 520, 288, 377, 249 } },
                                         Placement{ "Label1", { 688, 510, 25, 20 } },
                                         Placement{ "Label2", { 536, 296, 21, 20 } },
                                         Placement{ "Label3", { 808, 296, 21, 20 } },
                                         Placement{ "StaticText1", { 0, 556, 920, 17 } },
                                         Placement{ "Memo2", { 8, 8, 497, 385 } },
                                         Placement{ "Memo1", { 8, 408, 497, 129 } },
                                         Placement{ "L1", { 712, 510, 57, 22 } },
                                         Placement{ "L2", { 560, 296, 57, 22 } },
                                         Placement{ "L3", { 832, 296, 57, 22 } }),
                         [](const testing::TestParamInfo<Placement> &info) {
                             return info.param.name;
                         });

TEST_F(TForm1Test, ClientAreaIsTheDesignSizeWithoutScrollBars)
{
    Show();
    EXPECT_EQ(form->size(), QSize(920, 573));
    EXPECT_EQ(ClientAreaOf(*form)->size(), QSize(920, 573));
    EXPECT_FALSE(ScrollAreaOf(*form)->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(ScrollAreaOf(*form)->verticalScrollBar()->isVisible());
}

TEST_F(TForm1Test, ControlsAreCreatedAndStackedInTheDescriptionsOrder)
{
    // Qt keeps children in creation order and moves a raised or lowered one within the list, so
    // this one sequence stands for the stacking as well: later children lie on top.
    QStringList order;
    for (const QObject *child : ClientAreaOf(*form)->children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order,
              QStringList({ "Image1", "Image2", "Label1", "Label2", "Label3", "StaticText1",
                            "Memo2", "Memo1", "L1", "L2", "L3" }));
    // childAt finds visible children only, so the form has to be shown before the points are
    // tested.
    form->show();
    EXPECT_EQ(ControlAt(*form, { 750, 515 }), form->L1) << "the spin edit lies over Image2";
    EXPECT_EQ(ControlAt(*form, { 690, 515 }), form->Label1) << "the label lies over Image2";
    EXPECT_EQ(ControlAt(*form, { 712, 515 }), form->L1) << "L1's first column covers Label1's last";
    EXPECT_EQ(ControlAt(*form, { 540, 300 }), form->Label2);
    // A point of Image2 that no label or spin edit covers. It shows that the hits above come from
    // stacking and not from Image2 lying elsewhere.
    EXPECT_EQ(ControlAt(*form, { 600, 400 }), form->Image2);
}

TEST_F(TForm1Test, FieldsAreTheNamedControls)
{
    const std::pair<QWidget *, const char *> fields[] = { { form->StaticText1, "StaticText1" },
                                                          { form->Image1, "Image1" },
                                                          { form->Image2, "Image2" },
                                                          { form->Label1, "Label1" },
                                                          { form->Label2, "Label2" },
                                                          { form->Label3, "Label3" },
                                                          { form->Memo2, "Memo2" },
                                                          { form->Memo1, "Memo1" },
                                                          { form->L1, "L1" },
                                                          { form->L2, "L2" },
                                                          { form->L3, "L3" } };
    for (const auto &[control, name] : fields) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->objectName(), name);
        // Accepts a control at any depth below the form; that its parent is the client area is
        // checked by the placement test.
        EXPECT_TRUE(form->isAncestorOf(control));
    }
    EXPECT_EQ(form->objectName(), "Form1");
}

// Texts ----------------------------------------------------------------------------------------

TEST_F(TForm1Test, CaptionIsExactlyTheWindowsOwn)
{
    EXPECT_EQ(form->windowTitle(), "Create a triangle from 3 line segments");
}

TEST_F(TForm1Test, ExplanatoryTextHoldsItsSeventeenLines)
{
    // Runs of spaces are written as counts, since the comparison is exact and a miscounted literal
    // would be hard to spot. The trailing spaces inside the literals count too.
    const QStringList expected = {
        "Given three line segments, construct a triangle if possible by defining ",
        "the coordinates of the three corners.",
        "",
        "Here's the math to determine the coordinates of the third point if the ",
        "line labeled L1 (and with length L1) is placed horizontally starting at ",
        "coordinates (0,0).",
        "",
        "1. L2^2 = s^2 + a^2" + QString(42, ' ') + "(Pythagoras)",
        "2. L3^2 = (L1-s)^2 + a^2" + QString(35, ' ') + "(Pythagoras)",
        "3. L2^2 - s^2  = L3^2 -(L1- s)^2" + QString(10, ' ') + "(Identity - solve 1 & 2 for a^2)",
        "4  L2^2 - s^2 = L3^2 - L1^2 + 2*L1*s - s^2" + QString(3, ' ') + "(Expand 3.)",
        "5. s = { L2^2 + L1^2 - L3^2) } / (2*L1)" + QString(10, ' ') + "(solve 4. for \"s\")",
        "6. a = sqrt{ L2^2 - s^2 }" + QString(37, ' ') + "(solve 1. for \"a\")",
        "",
        "You can view the effect of changing side lengths by clicking the ",
        "L1, L2, L3 arrows  in the lower right portion of this page.  ",
        " ",
    };
    EXPECT_EQ(form->Memo2->Lines(), expected);
    // Every line ends in a newline, the last one included: join puts 16 newlines between the 17
    // lines and the one added makes 17. Lines() does not report the empty rest after the last
    // newline as a line.
    EXPECT_EQ(form->Memo2->toPlainText(), expected.join('\n') + '\n');
}

TEST_F(TForm1Test, ReportHoldsOneEmptyLineUntilTheFirstRecalculation)
{
    EXPECT_EQ(form->Memo1->Lines(), QStringList({ "" }));
    // The single empty line also has its closing newline, so the text is "\n" and not empty.
    EXPECT_EQ(form->Memo1->toPlainText(), "\n");
}

TEST_F(TForm1Test, LabelCaptions)
{
    // The two trailing spaces belong to the caption; the other labels have none.
    EXPECT_EQ(form->Label1->text(), "L1  ");
    EXPECT_EQ(form->Label2->text(), "L2");
    EXPECT_EQ(form->Label3->text(), "L3");
}

TEST_F(TForm1Test, CreditLineNamesTheMakerAndTheSite)
{
    EXPECT_TRUE(form->StaticText1->text().contains("the Trilines developers"));
    EXPECT_TRUE(form->StaticText1->text().contains(TRILINES_MAKER_URL));
}

// Fonts and colours ----------------------------------------------------------------------------

struct FontCase
{
    const char *name;
    int pixelSize;
    bool bold;
    bool underline;
};

void PrintTo(const FontCase &p, std::ostream *os)
{
    *os << p.name;
}

class ControlFont : public TForm1Test, public testing::WithParamInterface<FontCase>
{
};

TEST_P(ControlFont, GetsLiberationSansAtItsHeight)
{
    // findChild searches descendants and never returns the form itself, so "Form1" is picked by
    // hand. Making one side a std::string compares the characters; two char pointers would compare
    // addresses.
    const QWidget *control = GetParam().name == std::string("Form1")
            ? form.get()
            : form->findChild<QWidget *>(GetParam().name);
    ASSERT_NE(control, nullptr);
    const QFont font = control->font();
    EXPECT_EQ(font.family(), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), GetParam().pixelSize);
    EXPECT_EQ(font.bold(), GetParam().bold);
    EXPECT_EQ(font.underline(), GetParam().underline);
    // QFont repeats what was asked for, even if the font is not installed. QFontInfo tells what
    // the system resolved it to, so a substituted font passes the checks above and fails here.
    const QFontInfo used(font);
    EXPECT_EQ(used.family(), "Liberation Sans");
    EXPECT_EQ(used.pixelSize(), GetParam().pixelSize);
    EXPECT_EQ(used.bold(), GetParam().bold);
}

INSTANTIATE_TEST_SUITE_P(
        Controls, ControlFont,
        testing::Values(
                FontCase{ "Form1", 11, false, false }, FontCase{ "L1", 11, false, false },
                FontCase{ "L2", 11, false, false }, FontCase{ "L3", 11, false, false },
                FontCase{ "Label1", 16, true, false }, FontCase{ "Label2", 16, true, false },
                FontCase{ "Label3", 16, true, false }, FontCase{ "StaticText1", 11, true, true },
                FontCase{ "Memo2", 16, false, false }, FontCase{ "Memo1", 13, true, false }),
        [](const testing::TestParamInfo<FontCase> &info) { return info.param.name; });

// The desktop's own colours for button faces and edit fields, not the window's palette: the
// window must show them, whatever its controls' palettes say.
QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Window);
}
QColor EditBackground()
{
    return QApplication::palette().color(QPalette::Base);
}

TEST_F(TForm1Test, ColoursOnScreen)
{
    Show();
    const QImage shot = form->grab().toImage();
    const QColor window = ButtonFace();
    // The label boxes are expected to be white and the credit text blue. If the desktop's window
    // colour equalled either, the checks below would pass without anything having been drawn.
    ASSERT_NE(window, QColor(Qt::white)) << "the checks below could not tell it from a label box";
    ASSERT_NE(window, QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(450, 370), QColor(255, 255, 221)) << "Memo2's pale yellow";
    EXPECT_EQ(shot.pixelColor(250, 520), EditBackground()) << "Memo1's edit field colour";
    // Label1 covers x 688 to 712 and y 510 to 529, but L1 lies over column 712, so the last column
    // of the box that shows is 711. Label2 has no such neighbour: its corner is 536 + 21 - 1 = 556
    // and 296 + 20 - 1 = 315.
    EXPECT_EQ(shot.pixelColor(711, 529), QColor(Qt::white)) << "Label1's box, lower right";
    EXPECT_EQ(shot.pixelColor(556, 315), QColor(Qt::white)) << "Label2's box, lower right";
    EXPECT_EQ(shot.pixelColor(3, 565), window) << "the credit strip shows the window's colour";
    // A point in the gap between the controls: Memo2 ends at x 504, the images start at 520, and
    // Image1 ends at y 271 with Image2 starting at 288.
    EXPECT_EQ(shot.pixelColor(510, 280), window);
    bool blueText = false;
    // Smoothed glyph edges blend with the background, so one exactly blue pixel is enough. The
    // scan covers the strip's rows, 556 to 572, and both loops stop at the first hit.
    for (int x = 300; x < 620 && !blueText; ++x)
        for (int y = 556; y < 573 && !blueText; ++y)
            blueText = shot.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blueText) << "the credit text is pure blue";
    EXPECT_EQ(form->StaticText1->FontColor(), QColor(0, 0, 255));
}

// Controls' settings --------------------------------------------------------------------------

TEST_F(TForm1Test, SpinEditsHaveTheirRangesAndStartValues)
{
    // Minimum, maximum and start value, in that order.
    const std::tuple<SpinEdit *, int, int, int> expected[] = { { form->L1, 1, 300, 200 },
                                                               { form->L2, 1, 250, 150 },
                                                               { form->L3, 1, 250, 150 } };
    for (const auto &[spin, min, max, value] : expected) {
        EXPECT_EQ(spin->MinValue(), min);
        EXPECT_EQ(spin->MaxValue(), max);
        EXPECT_EQ(spin->Value(), value);
        EXPECT_EQ(spin->Increment(), 1);
    }
}

TEST_F(TForm1Test, MemosWrapAndScrollOnlyWhereTheyShould)
{
    for (Memo *memo : { form->Memo2, form->Memo1 }) {
        EXPECT_FALSE(memo->isReadOnly());
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Tab must leave the memo instead of typing a tab character, or the focus cycle through
        // the controls would stop at the first memo.
        EXPECT_TRUE(memo->tabChangesFocus());
    }
    EXPECT_EQ(form->Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(TForm1Test, CreditStripShowsTheHandAndIsNoTabStop)
{
    EXPECT_EQ(form->StaticText1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->StaticText1->focusPolicy(), Qt::NoFocus);
}

// Building ------------------------------------------------------------------------------------

TEST_F(TForm1Test, BuildingRunsNoRecalculationAndDecodesNothing)
{
    EXPECT_EQ(form->Memo1->Lines(), QStringList({ "" }));
    // The length is still 0 although the spin edit L1 already holds 200: setting the start values
    // while building must not trigger a recalculation.
    EXPECT_EQ(form->Lengths.L1, 0.0);
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 0);
    EXPECT_EQ(form->Image1->Jpeg()->Size(), QSize(381, 264));
    form->show();
    const QImage shot = form->grab().toImage();
    // With a white window colour, an empty white canvas in Image2 could not be told from Image2
    // drawing nothing.
    ASSERT_NE(ButtonFace(), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(700, 400), ButtonFace())
            << "Image2 shows nothing before the first recalculation";
}

// The decode starts as the window shows, before anything is painted; the paints take its image.
TEST_F(TForm1Test, DiagramIsDecodedOnceAsTheWindowShows)
{
    form->show();
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 1) << "before the first paint";
    form->grab();
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 1);
    // Forces another paint, so the unchanged count below shows that painting again reuses the
    // decoded image.
    form->Image1->repaint();
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 1);
    EXPECT_EQ(form->Image1->DoubleSizeJpeg(), nullptr)
            << "at 96 dpi the picture of twice the size is not read";
    // Image1 starts at (520, 8), so the second summands are positions within the picture. The line
    // is tested for being dark instead of for an exact colour.
    EXPECT_LT(shot.pixelColor(520 + 200, 8 + 205).lightness(), 60) << "the diagram's base line";
    EXPECT_EQ(shot.pixelColor(520 + 5, 8 + 5), QColor(Qt::white));
}

// Focus and tab order -------------------------------------------------------------------------

bool Holds(QWidget *control, QWidget *focus)
{
    // The focus may sit on a widget inside the control, such as a spin edit's text field, so
    // descendants count as the control.
    return focus && (control == focus || control->isAncestorOf(focus));
}

TEST_F(TForm1Test, TabCyclesThroughTheMemosAndSpinEdits)
{
    ShowAndActivate();
    // The cycle starts from Memo2, so the first Tab must reach Memo1, and the fifth returns to
    // Memo2. The backward list relies on that end point and runs the same ring the other way.
    const std::vector<QWidget *> forward = { form->Memo1, form->L1, form->L2, form->L3,
                                             form->Memo2 };
    for (QWidget *next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(Holds(next, QApplication::focusWidget())) << next->objectName().toStdString();
    }
    const std::vector<QWidget *> backward = { form->L3, form->L2, form->L1, form->Memo1,
                                              form->Memo2 };
    for (QWidget *previous : backward) {
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier, so that pair is sent
        // here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(Holds(previous, QApplication::focusWidget()))
                << previous->objectName().toStdString();
    }
}

TEST_F(TForm1Test, EnterInAMemoStartsANewLine)
{
    ShowAndActivate();
    form->Memo2->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo2, "x");
    QTest::keyClick(form->Memo2, Qt::Key_Return);
    QTest::keyClicks(form->Memo2, "y");
    // The text ended in " \n", with the cursor on the empty rest after it. Typing x, Return and y
    // there gives " \nx\ny"; the Return must neither be swallowed nor move the focus.
    EXPECT_TRUE(form->Memo2->toPlainText().endsWith(" \nx\ny"));
    EXPECT_TRUE(Holds(form->Memo2, QApplication::focusWidget()));
}

// Resizing and scrolling ----------------------------------------------------------------------

struct ResizeCase
{
    const char *name;
    QSize client;
    bool horizontalBar;
    bool verticalBar;
    QSize layout; // the client area's controls are laid out in
};

void PrintTo(const ResizeCase &p, std::ostream *os)
{
    *os << p.name;
}

class Resizing : public TForm1Test, public testing::WithParamInterface<ResizeCase>
{
};

TEST_P(Resizing, ScrollBarsAndTheCreditStripFollowTheClientArea)
{
    form->show();
    form->resize(GetParam().client);
    QScrollArea *scroll = ScrollAreaOf(*form);
    // The expected layouts are worked out with bars of 14 pixels. Another style would make them
    // wrong, so the test stops here with the reason instead of failing on sizes.
    ASSERT_EQ(scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 14)
            << "the scroll bars of the offscreen platform's style";
    // Delivers the pending layout events, so that the bars and the client area have settled before
    // they are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), GetParam().horizontalBar);
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), GetParam().verticalBar);
    const QSize layout = GetParam().layout;
    EXPECT_EQ(ClientAreaOf(*form)->size(), layout);
    // The strip keeps its height of 17, spans the layout's width and sticks to its bottom, while
    // the controls below keep their places at every size.
    EXPECT_EQ(form->StaticText1->geometry(), QRect(0, layout.height() - 17, layout.width(), 17));
    EXPECT_EQ(form->Memo2->geometry(), QRect(8, 8, 497, 385)) << "anchored left and top";
    EXPECT_EQ(form->Image1->geometry(), QRect(520, 8, 381, 264));
}

// "Narrower" has 850 of the 901 pixels needed, so a horizontal bar appears; it leaves 700 - 14 =
// 686 in height, still at least 554, so no vertical bar follows. "Lower" is the same the other way
// round: 1000 - 14 = 986 is at least 901. "ExactlyTheContent" is the limit at which neither bar
// shows.
INSTANTIATE_TEST_SUITE_P(
        Sizes, Resizing,
        // The controls reach 901 x 554 (Image1's right edge at 520 + 381, Image2's bottom at
        // 288 + 249 and the strip's 17 below it); a scroll bar of the style takes 14 pixels.
        testing::Values(ResizeCase{ "Design", { 920, 573 }, false, false, { 920, 573 } },
                        ResizeCase{ "ExactlyTheContent", { 901, 554 }, false, false, { 901, 554 } },
                        ResizeCase{ "Wider", { 1000, 700 }, false, false, { 1000, 700 } },
                        ResizeCase{ "Narrower", { 850, 700 }, true, false, { 901, 700 - 14 } },
                        ResizeCase{ "Lower", { 1000, 500 }, false, true, { 1000 - 14, 554 } },
                        ResizeCase{ "Smaller", { 600, 400 }, true, true, { 901, 554 } }),
        [](const testing::TestParamInfo<ResizeCase> &info) { return info.param.name; });

TEST_F(TForm1Test, ScrollingMovesAllControlsAndTheStripSitsAtTheBottomOfTheContent)
{
    form->show();
    form->resize(700, 450);
    // The scroll ranges follow the new size, so they must be up to date before maximum() is read.
    QCoreApplication::processEvents();
    QScrollArea *scroll = ScrollAreaOf(*form);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    const QPoint stripOnWindow = form->StaticText1->mapTo(form.get(), QPoint(0, 0));
    // With 14 pixel bars the viewport is 686 x 436. Scrolled down by 554 - 436 = 118, the strip
    // moves from y 537 to 419, and 419 + 17 is 436, the viewport's bottom.
    EXPECT_EQ(stripOnWindow.y() + 17, scroll->viewport()->height());
    const QPoint imageOnWindow = form->Image1->mapTo(form.get(), QPoint(0, 0));
    // Likewise to the right: scrolled by 901 - 686 = 215, Image1 moves from x 520 to 305, and 305
    // + 381 is 686, the viewport's width.
    EXPECT_EQ(imageOnWindow.x() + 381, scroll->viewport()->width());
}

} // namespace
} // namespace trilines
