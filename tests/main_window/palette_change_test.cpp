/*
 * Changes the application's palette while the main window is shown and checks that the texts of
 * its labels, memos and credit line stay readable on their backgrounds. Each test sets a palette,
 * lets pending events run, and then reads the colours back from the controls' own palettes. The
 * application's palette is shared by the whole process, so the fixture saves it before the window
 * is built and puts it back when the test ends.
 */
#include "controls/readable_colour.h"
#include "tests/support/shown_form.h"

#include <QApplication>
#include <QPalette>

namespace trilines::test {
namespace {

// A dark scheme as a desktop sets it while the program runs: light text on dark backgrounds.
QPalette DarkScheme()
{
    // setColor without a colour group sets the role for the active, inactive and disabled groups
    // alike, so the checks do not depend on whether the window is active.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(32, 35, 38));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(20, 22, 24));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::Button, QColor(41, 44, 48));
    dark.setColor(QPalette::ButtonText, QColor(252, 252, 252));
    return dark;
}

class PaletteChange : public ShownForm
{
protected:
    void SetUp() override
    {
        // Saved before the base SetUp, because gtest runs TearDown even after a fatal failure in
        // SetUp and would otherwise restore an unset palette.
        light_ = QApplication::palette();
        ASSERT_NO_FATAL_FAILURE(ShownForm::SetUp());
    }
    void TearDown() override { QApplication::setPalette(light_); }

    // Each text on the background it is drawn on.
    void ExpectEveryTextReads()
    {
        for (LabelBox *label : { form->Label1, form->Label2, form->Label3 }) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_GE(ContrastRatio(label->palette().color(QPalette::WindowText),
                                    label->palette().color(QPalette::Window)),
                      ReadableContrast);
        }
        for (Memo *memo : { form->Memo1, form->Memo2 }) {
            SCOPED_TRACE(memo->objectName().toStdString());
            EXPECT_GE(ContrastRatio(memo->palette().color(QPalette::Text),
                                    memo->palette().color(QPalette::Base)),
                      ReadableContrast);
        }
        // The credit line is measured against its parent's Window colour, the background it lies
        // on, not against its own palette.
        EXPECT_GE(
                ContrastRatio(form->StaticText1->palette().color(QPalette::WindowText),
                              form->StaticText1->parentWidget()->palette().color(QPalette::Window)),
                ReadableContrast);
    }

    QPalette light_;
};

TEST_F(PaletteChange, TheWindowFollowsADarkSchemeAndBackWithoutARestart)
{
    const QColor labelText = form->Label1->palette().color(QPalette::WindowText);
    const QColor explanationText = form->Memo2->palette().color(QPalette::Text);
    const QColor linkText = form->StaticText1->palette().color(QPalette::WindowText);
    EXPECT_EQ(linkText, QColor(Qt::blue));
    ExpectEveryTextReads();

    QApplication::setPalette(DarkScheme());
    QCoreApplication::processEvents();
    // The fixed backgrounds stay, the texts on them read; the rest is the scheme's.
    EXPECT_EQ(form->Label1->Color(), QColor(Qt::white));
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form->Memo2->Color(), QColor(255, 255, 221));
    EXPECT_EQ(form->Memo2->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Base), QColor(20, 22, 24));
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Text), QColor(252, 252, 252));
    EXPECT_EQ(form->StaticText1->FontColor(), QColor(Qt::blue));
    // FontColor still reports the blue that was set, while the palette now holds a different
    // colour for drawing, since blue does not read on the dark Window colour.
    EXPECT_NE(form->StaticText1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    ExpectEveryTextReads();

    QApplication::setPalette(light_);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), labelText);
    EXPECT_EQ(form->Memo2->palette().color(QPalette::Text), explanationText);
    EXPECT_EQ(form->StaticText1->palette().color(QPalette::WindowText), linkText);
}

// A scheme whose own text reads on the fixed backgrounds keeps it there.
TEST_F(PaletteChange, ASchemesTextThatReadsOnTheFixedBackgroundsIsKept)
{
    // Starts from the saved palette, so just two roles differ. Their two colours are unlike each
    // other, which shows that the label took WindowText and the memo took Text.
    QPalette navy = light_;
    navy.setColor(QPalette::WindowText, QColor(0, 0, 96));
    navy.setColor(QPalette::Text, QColor(96, 0, 0));
    QApplication::setPalette(navy);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 96));
    EXPECT_EQ(form->Memo2->palette().color(QPalette::Text), QColor(96, 0, 0));
}

} // namespace
} // namespace trilines::test
