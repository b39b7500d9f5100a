// The events that run a recalculation of the main window, and those that must not.
#include "build_settings.h"
#include "main_window/tform1.h"

#include "controls/spin_edit/system_beep.h"
#include "tests/support/shown_form.h"
#include "tests/support/spin_arrows.h"
#include "tests/support/url_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one. Inside trilines it would be passed over.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace trilines {
namespace {

// The ways a user can step a spin edit by one: a mouse click on an arrow, or a cursor key.
enum class Step { UpArrow, DownArrow, UpKey, DownKey };

// Each test gets a new fixture object, so both counters start at 0 and the window starts hidden. A
// test decides itself when to show it, and the first activation then accounts for the first
// recalculation.
class RecalculationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        // Each recalculation clears Memo1 exactly once; nothing else empties it.
        QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, form->Memo1, [this] {
            // Typing emits textChanged too, but leaves text behind, so it is not counted.
            if (form->Memo1->toPlainText().isEmpty())
                ++recalculations;
        });
        // The swap hands back the beep in use before. The new one captures this fixture, so
        // TearDown must put the old one back before the object is destroyed.
        previousBeep = ReplaceSystemBeep([this] { ++beeps; });
    }

    void TearDown() override { ReplaceSystemBeep(previousBeep); }

    void ShowAndActivate() { test::ShowAndActivate(*form); }

    // ASSERT_TRUE needs a function that returns void. A failure ends this helper and fails the
    // test, but the calling test runs on.
    static void Activate(QWidget *window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Runs an event loop instead of sleeping, so that timers, painting and window events are still
    // handled during the wait.
    static void Pause(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Steps once as a user would. The window must be active before a key step: the key goes to the
    // application's focus widget, and there is none while no window of the program is active.
    static void Perform(SpinEdit *spin, Step step)
    {
        switch (step) {
        case Step::UpArrow:
        case Step::DownArrow:
            test::SpinArrows(*spin).Click(step == Step::UpArrow ? test::Arrow::Up
                                                                : test::Arrow::Down);
            break;
        case Step::UpKey:
        case Step::DownKey:
            spin->setFocus();
            QTest::keyClick(QApplication::focusWidget(),
                            step == Step::UpKey ? Qt::Key_Up : Qt::Key_Down);
            break;
        }
    }

    // Moving the cursor to the end also drops any selection, so the keys add to the text instead
    // of replacing part of it.
    void TypeIntoMemo1(const QString &text)
    {
        form->Memo1->setFocus();
        form->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->Memo1, text);
    }

    QStringList Report() const { return form->Memo1->Lines(); }

    std::unique_ptr<TForm1> form;
    int recalculations = 0;
    int beeps = 0;
    std::function<void()> previousBeep;
};

// The figures agree with s = (L1*L1 + L2*L2 - L3*L3) / (2*L1) and a = sqrt(L2*L2 - s*s): 40000 /
// 400 = 100.0, and the root of 22500 - 10000 is 111.8. The blank that ends the last line is part
// of the expected text.
const QStringList StartReport = { "Valid -",     "     L1=200",   "     L2=150",
                                  "     L3=150", "     s= 100.0", "     a= 111.8 " };

// Showing without activation is left to the real window system: the offscreen one activates
// every window it shows.
TEST_F(RecalculationTest, NoneWhileCreatedOrHidden)
{
    // Gives queued events time to run; without it a recalculation that comes late would go
    // unnoticed.
    Pause(50);
    EXPECT_EQ(recalculations, 0);
    // An empty memo reads as one empty line, not as an empty list.
    EXPECT_EQ(Report(), QStringList{ "" });
    ShowAndActivate();
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(Report(), StartReport);
}

TEST_F(RecalculationTest, FirstActivationFocusesTheTextAndShowsTheStartReportAndSketch)
{
    ShowAndActivate();
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(Report(), StartReport);
    EXPECT_EQ(form->Lengths.L1, 200.0);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo2);
    const QImage &sketch = form->Image2->Canvas().Image();
    EXPECT_EQ(sketch.size(), QSize(377, 249));
    // Compares two places of the sketch, so the check depends on no particular colour.
    EXPECT_NE(sketch.pixel(188, 97), sketch.pixel(150, 150))
            << "no apex where the triangle's apex belongs";
}

TEST_F(RecalculationTest, LaterActivationsRecalculateNothing)
{
    ShowAndActivate();
    TypeIntoMemo1("my note");
    const QString typed = form->Memo1->toPlainText();
    QWidget elsewhere;
    elsewhere.show();
    // The window has to lose the activation first, or activating it again would test nothing.
    Activate(&elsewhere);
    Activate(form.get());
    form->showMinimized();
    Pause(50);
    form->showNormal();
    Activate(form.get());
    elsewhere.setGeometry(form->geometry()); // covers the window, then uncovers it
    elsewhere.raise();
    Pause(50);
    elsewhere.hide();
    Activate(form.get());
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(form->Memo1->toPlainText(), typed);
    // Makes sure that the keys arrived; otherwise the comparison above would hold with no typed
    // text at stake.
    EXPECT_TRUE(typed.contains("my note"));
}

TEST_F(RecalculationTest, ClickOnTheUpArrowOfL2RecalculatesOnce)
{
    ShowAndActivate();
    Perform(form->L2, Step::UpArrow);
    // One for the first activation and one for the click.
    EXPECT_EQ(recalculations, 2);
    EXPECT_EQ(form->L2->Value(), 151);
    // With L2 at 151, s = (40000 + 22801 - 22500) / 400 = 100.75, shown as 100.8, and a is about
    // 112.47, shown as 112.5.
    EXPECT_EQ(Report(),
              (QStringList{ "Valid -", "     L1=200", "     L2=151", "     L3=150", "     s= 100.8",
                            "     a= 112.5 " }));
    EXPECT_EQ(form->Lengths.L2, 151.0);
}

// Here the values are set by code, without mouse or keys, and must reach the report just the same.
TEST_F(RecalculationTest, AChangeOfAnySpinEditRecalculatesEverything)
{
    ShowAndActivate();
    form->L2->setValue(151);
    EXPECT_EQ(form->Lengths.L2, 151.0);
    EXPECT_EQ(Report(),
              QStringList({ "Valid -", "     L1=200", "     L2=151", "     L3=150", "     s= 100.8",
                            "     a= 112.5 " }));
    form->L1->setValue(300);
    form->L2->setValue(100);
    form->L3->setValue(100);
    // The two short sides make 100 + 100 = 200, less than 300, so no triangle closes. The lengths
    // are still listed, while s and a are shown as zero.
    EXPECT_EQ(Report(),
              QStringList({ "Invalid -", "     L1=300", "     L2=100", "     L3=100",
                            "     s=   0.0", "     a=   0.0 " }));
}

// One step that must have no effect: the spin edit's object name, the end of its range to start
// from, and a step that points beyond that end.
struct LimitCase
{
    const char *spin;
    int limit;
    Step step;
};

// Names the step in GoogleTest's messages, which would otherwise show a scoped enum as a bare
// number or bytes.
void PrintTo(Step step, std::ostream *out)
{
    switch (step) {
    case Step::UpArrow:
        *out << "Up arrow";
        break;
    case Step::DownArrow:
        *out << "Down arrow";
        break;
    case Step::UpKey:
        *out << "Up key";
        break;
    case Step::DownKey:
        *out << "Down key";
        break;
    }
}

void PrintTo(const LimitCase &c, std::ostream *out)
{
    *out << c.spin << " at " << c.limit << " by ";
    PrintTo(c.step, out);
}

class RecalculationAtLimit : public RecalculationTest, public testing::WithParamInterface<LimitCase>
{
};

TEST_P(RecalculationAtLimit, StepChangesNothingAndKeepsTypedText)
{
    const LimitCase c = GetParam();
    ShowAndActivate();
    auto *spin = form->findChild<SpinEdit *>(c.spin);
    ASSERT_NE(spin, nullptr);
    spin->setValue(c.limit);
    // Counted after setValue, which may itself recalculate, as when L1 goes from 200 to 300. The
    // typing also has to come after it, since that recalculation would clear the text.
    const int before = recalculations;
    TypeIntoMemo1("kept");
    const QString typed = form->Memo1->toPlainText();
    Perform(spin, c.step);
    EXPECT_EQ(recalculations, before);
    EXPECT_EQ(spin->Value(), c.limit);
    EXPECT_EQ(form->Memo1->toPlainText(), typed);
}

// The upper limit is 300 for L1 and 250 for L2 and L3; the lower one is 1 for each. L1 is tried
// with all four steps, the others with one step at each end.
INSTANTIATE_TEST_SUITE_P(
        Limits, RecalculationAtLimit,
        testing::Values(LimitCase{ "L1", 300, Step::UpArrow }, LimitCase{ "L1", 300, Step::UpKey },
                        LimitCase{ "L1", 1, Step::DownArrow }, LimitCase{ "L1", 1, Step::DownKey },
                        LimitCase{ "L2", 250, Step::UpArrow }, LimitCase{ "L2", 1, Step::DownKey },
                        LimitCase{ "L3", 250, Step::UpKey },
                        LimitCase{ "L3", 1, Step::DownArrow }));

TEST_F(RecalculationTest, EveryKeyStepRecalculates)
{
    ShowAndActivate();
    Perform(form->L3, Step::UpKey);
    Perform(form->L3, Step::UpKey);
    Perform(form->L1, Step::DownKey);
    // The first activation and three key steps make 4. L3 goes from 150 to 152 and L1 from 200 to
    // 199.
    EXPECT_EQ(recalculations, 4);
    EXPECT_EQ(Report().mid(1, 3), (QStringList{ "     L1=199", "     L2=150", "     L3=152" }));
}

TEST_F(RecalculationTest, HeldArrowRecalculatesOncePerRepeatUpToTheLimit)
{
    ShowAndActivate();
    form->L1->setValue(295);
    const int before = recalculations;
    test::SpinArrows arrows(*form->L1);
    arrows.Press(test::Arrow::Up);
    // The hold must last long enough for the five steps from 295 to 300. Repeats beyond that do no
    // harm to the count, because a step at the limit recalculates nothing.
    Pause(1150);
    arrows.Release(test::Arrow::Up);
    EXPECT_EQ(recalculations - before, 5);
    EXPECT_EQ(Report().at(1), "     L1=300");
}

TEST_F(RecalculationTest, TypedDigitBeepsAndRecalculatesNothing)
{
    ShowAndActivate();
    form->L3->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // One beep for the digit and one for Backspace.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(form->L3->Value(), 150);
}

// Everything a user can type, paste or cut into a spin edit of the window: the text stays, and
// neither the report nor text typed into Memo1 changes.
class RefusedInput : public RecalculationTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedInput, TypingPastingAndCuttingChangeNothing)
{
    // A key event as it is sent, with the text it carries, and the number of beeps expected each
    // time it is sent.
    struct Input
    {
        QString name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int beeps;
    };
    std::vector<Input> inputs;
    // Runs through the printable ASCII characters, digits included: each is refused with one beep.
    for (char c = ' '; c <= '~'; ++c)
        inputs.push_back({ QString("character %1").arg(QLatin1Char(c)), QTest::asciiToKey(c),
                           Qt::NoModifier, QString(QLatin1Char(c)), 1 });
    inputs.push_back({ "Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 1 });
    inputs.push_back({ "Return", Qt::Key_Return, Qt::NoModifier, "\r", 1 });
    inputs.push_back({ "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 1 });
    // The cut and paste shortcuts are refused silently. With Ctrl held a letter carries its
    // control character as text: V is 0x56, which gives 0x16.
    inputs.push_back({ "Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", 0 });
    inputs.push_back({ "Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", 0 });
    inputs.push_back({ "Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18", 0 });
    inputs.push_back({ "Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, "", 0 });

    ShowAndActivate();
    auto *spin = form->findChild<SpinEdit *>(GetParam());
    ASSERT_NE(spin, nullptr);
    // Typed before the spin edit is focused, because this helper moves the focus to Memo1.
    TypeIntoMemo1("kept");
    const QString typed = form->Memo1->toPlainText();
    // A number within the range of each spin edit, so that a paste let through would show in the
    // field.
    QGuiApplication::clipboard()->setText("77");
    spin->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), spin);
    auto *field = spin->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    const QString text = field->text();
    for (const Input &input : inputs) {
        SCOPED_TRACE(input.name.toStdString());
        const int beepsBefore = beeps;
        // Each input is sent twice: with the cursor inside the number, where a character would be
        // inserted, and with all of it selected, where it would be replaced or cut.
        for (const bool selected : { false, true }) {
            if (selected)
                field->selectAll();
            else
                field->setCursorPosition(1);
            // Unlike keyClick, this call takes the event's text from the caller.
            QTest::sendKeyEvent(QTest::Click, spin, input.key, input.text, input.modifiers);
        }
        EXPECT_EQ(field->text(), text);
        // Two sends each: a letter must beep twice in all, Ctrl+V not at all.
        EXPECT_EQ(beeps - beepsBefore, 2 * input.beeps);
    }
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(form->Memo1->toPlainText(), typed);
}

INSTANTIATE_TEST_SUITE_P(SpinEdits, RefusedInput, testing::Values("L1", "L2", "L3"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return info.param;
                         });

// Without its diagram, or with a damaged one, the window still works: it shows no diagram, and
// every recalculation fills the report and draws the sketch.
class DamagedDiagram : public RecalculationTest, public testing::WithParamInterface<const char *>
{
};

// Makes the file contents for every kind of damage but "missing", for which no file is written. A
// name not handled above the last line gets plain text. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
QByteArray DiagramData(const std::string &damage)
{
    QFile diagram(":/trilines/diagram.jpg");
    EXPECT_TRUE(diagram.open(QIODevice::ReadOnly));
    const QByteArray whole = diagram.readAll();
    if (damage == "truncated")
        return whole.left(whole.size() / 2);
    // Keeps the first 600 bytes and the total length, and overwrites the rest. The diagram must be
    // longer than 600 bytes for this.
    if (damage == "garbled")
        return whole.left(600) + QByteArray(whole.size() - 600, '\x5a');
    return "not a picture";
}

TEST_P(DamagedDiagram, WindowStillRecalculatesAndDraws)
{
    const std::string damage = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("diagram.jpg");
    if (damage != "missing") {
        // The file object ends with this block, which closes the file and writes out its data
        // before setPicture is given the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DiagramData(damage));
    }
    // Set before the window is shown, so that the first painting already has to cope with it.
    form->Image1->setPicture(path);
    ShowAndActivate();
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(Report(), StartReport);
    const QImage &sketch = form->Image2->Canvas().Image();
    EXPECT_EQ(sketch.pixel(188, 97), qRgb(0, 0, 0)) << "the apex";
    // The sketch's corner lies at (520, 288) in the window, so its pixel (188, 97) is found at
    // (708, 385).
    EXPECT_EQ(shot.pixel(520 + 188, 288 + 97), qRgb(0, 0, 0)) << "the apex on screen";
    // The diagram is white there: the desktop's button face shows that it is not drawn.
    const QColor buttonFace = QApplication::palette().color(QPalette::Window);
    // If the button face were white, the next check could not tell a missing diagram from a drawn
    // one.
    ASSERT_NE(buttonFace, QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(520 + 5, 8 + 5), buttonFace) << "no diagram";

    Perform(form->L2, Step::UpKey);
    EXPECT_EQ(recalculations, 2);
    EXPECT_EQ(Report().at(2), "     L2=151");
}

INSTANTIATE_TEST_SUITE_P(Diagrams, DamagedDiagram,
                         testing::Values("missing", "not_a_jpeg", "truncated", "garbled"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // The parameter becomes part of the test's name, where GoogleTest
                             // takes just letters, digits and underscores.
                             return info.param;
                         });

TEST_F(RecalculationTest, EachCreditClickAsksOnceToOpenThePage)
{
    test::UrlRecorder recorder;
    ShowAndActivate();
    TypeIntoMemo1("kept");
    const QString typed = form->Memo1->toPlainText();
    const int width = form->StaticText1->width();
    // Both ends and the middle, to show that the whole width of the line takes clicks.
    for (const QPoint at : { QPoint(2, 8), QPoint(width / 2, 8), QPoint(width - 2, 8) })
        QTest::mouseClick(form->StaticText1, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(recorder.urls, std::vector<QUrl>(3, QUrl(TRILINES_MAKER_URL)));
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(form->Memo1->toPlainText(), typed);
    EXPECT_EQ(form->L1->Value(), 200);
}

// The separator is read once in a process, so the report runs in a process of its own, started
// with a German locale: the death test's, which runs the program afresh.
TEST_F(RecalculationTest, ReportShowsTheDecimalSeparatorOfTheLocaleAtStart)
{
    // In this style the child process runs this test again from its start, SetUp included, up to
    // the EXPECT_EXIT statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray saved = qgetenv("LC_ALL");
    // Kept apart from the value, since qgetenv gives an empty array both for an unset variable and
    // for an empty one.
    const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
    // Must come before EXPECT_EXIT, so that the child inherits it at its start.
    qputenv("LC_ALL", "de_DE.UTF-8");
    // Expectations that fail in the child do not reach this process, so the result travels as the
    // exit status, and the lines read go to stderr for the failure message. The empty pattern
    // matches any output.
    EXPECT_EXIT(
            {
                ShowAndActivate();
                Perform(form->L2, Step::UpArrow);
                const QStringList values = Report().mid(4);
                std::fprintf(stderr, "%s", qPrintable(values.join(QLatin1Char('|'))));
                std::exit(values == QStringList{ "     s= 100,8", "     a= 112,5 " } ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    // Later tests in this process must find the environment as it was.
    if (wasSet)
        qputenv("LC_ALL", saved);
    else
        qunsetenv("LC_ALL");
}

} // namespace
} // namespace trilines
