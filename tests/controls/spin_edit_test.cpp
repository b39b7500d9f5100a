/*
 * Checks SpinEdit from the outside: its value and text, stepping by mouse and keys, and the
 * refusal of typed, pasted and dropped text. The fixture shows a window with the spin edit at 200
 * in 1..300 and a second field that starts with the focus. Its OnChange handler records the value
 * read at that moment and the time, and a replacement for the system beep counts beeps. Tests act
 * through arrows, SendKey or the inner field, then compare what was recorded. Where tick times
 * matter, the clock is restarted just before the press and RunTimeline runs the event loop.
 */
#include "controls/spin_edit/spin_edit.h"

#include "controls/spin_edit/system_beep.h"
#include "tests/support/spin_arrows.h"
#include "tests/support/widget_test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <vector>

// It stands in the global namespace beside QString, where googletest's lookup by argument type
// finds it; inside trilines it would not be found.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace trilines {
namespace {

using test::Arrow;

struct Change
{
    int value;
    qint64 atMs; // since the clock of the fixture started
};

struct Moment
{
    int atMs;
    std::function<void()> action;
};

class SpinEditTest : public testing::Test
{
protected:
    // The range and value are set before OnChange is connected, so changes starts empty. The beep
    // is replaced before the assertion, which on failure skips the test body but still lets
    // TearDown run, so the old beep is put back either way.
    void SetUp() override
    {
        window.resize(300, 100);
        spin = new SpinEdit(&window);
        spin->setGeometry(10, 10, 57, 22);
        spin->setMinValue(1);
        spin->setMaxValue(300);
        spin->setValue(200);
        arrows.emplace(*spin);
        other = new QLineEdit(&window);
        other->setGeometry(100, 10, 80, 22);
        QObject::connect(spin, &SpinEdit::OnChange, spin, [this](QObject *sender) {
            EXPECT_EQ(sender, spin);
            changes.push_back({ spin->Value(), clock.elapsed() });
        });
        previousBeep = ReplaceSystemBeep([this] { ++beeps; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        // The list of caught errors is not part of the fixture, so it is emptied for each test.
        // The clock starts last to leave the wait for the window out of the times.
        test::CaughtErrors().clear();
        clock.start();
    }

    void TearDown() override { ReplaceSystemBeep(previousBeep); }

    QLineEdit *Field() const { return spin->findChild<QLineEdit *>(); }
    QString Text() const { return Field()->text(); }

    QPoint OffArrow() const { return QPoint(spin->width() / 2, -30); }

    // Runs the event loop, doing each action at its time on the fixture's clock.
    void RunTimeline(const std::vector<Moment> &moments)
    {
        QEventLoop loop;
        int end = 0;
        for (const Moment &moment : moments) {
            // Times count from the clock's start, not from this call, so the part already gone is
            // taken off; a moment already past runs at once, with a delay of 0.
            const int delay = std::max<int>(0, moment.atMs - static_cast<int>(clock.elapsed()));
            QTimer::singleShot(delay, Qt::PreciseTimer, &loop, moment.action);
            end = std::max(end, delay);
        }
        // Armed last with the longest delay, so it falls due no earlier than the last action. The
        // loop is the context of the timers, so none of them can fire after this function has
        // returned.
        QTimer::singleShot(end, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (const Change &change : changes)
            values.push_back(change.value);
        return values;
    }

    // To the focused widget, as the window system delivers keys.
    void SendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 const QString &text = {}, bool autoRepeat = false)
    {
        // Focus given to the field ends up at the spin edit, so tests call Field()->setFocus() and
        // the keys still go to spin. A failed assertion here leaves only this helper; the calling
        // test runs on.
        ASSERT_EQ(QApplication::focusWidget(), spin);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(spin, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(spin, &release);
    }

    // The window is the parent of spin and other and deletes them, so the fixture does not. As the
    // first member it is destroyed last, after arrows, which was built on spin.
    QWidget window;
    SpinEdit *spin = nullptr;
    QLineEdit *other = nullptr;
    std::vector<Change> changes;
    int beeps = 0;
    std::function<void()> previousBeep;
    QElapsedTimer clock;
    std::optional<test::SpinArrows> arrows;
};

TEST_F(SpinEditTest, ArrowsSitInsideTheRightEnd)
{
    QWidget *buttons = arrows->Widget();
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons, Field());
    // Two pixels of border and 15 of buttons: in the 57 by 22 spin edit that is x 40, y 2, 15 wide
    // and 18 high.
    EXPECT_EQ(buttons->geometry(), QRect(57 - 2 - 15, 2, 15, 22 - 4));
    EXPECT_EQ(spin->childAt(arrows->Middle(Arrow::Down)), buttons);
    EXPECT_EQ(Field()->geometry().right() + 1, buttons->geometry().left());
    // The up arrow above the down one, the two filling the buttons.
    const SpinEdit::Arrows rects = spin->ArrowRects();
    EXPECT_EQ(rects.up.bottom() + 1, rects.down.top());
    EXPECT_EQ(rects.up.united(rects.down), buttons->geometry());
}

struct SetCase
{
    int min, max, start, set;
    const char *text;
    int changes;
};

void PrintTo(const SetCase &c, std::ostream *out)
{
    *out << c.start << " set to " << c.set << " in " << c.min << ".." << c.max;
}

class SpinEditSetValue : public SpinEditTest, public testing::WithParamInterface<SetCase>
{
};

TEST_P(SpinEditSetValue, ClampsAndFiresOnlyWhenTheTextChanges)
{
    const SetCase c = GetParam();
    spin->setMinValue(c.min);
    spin->setMaxValue(c.max);
    spin->setValue(c.start);
    changes.clear();
    spin->setValue(c.set);
    EXPECT_EQ(Text(), c.text);
    ASSERT_EQ(changes.size(), static_cast<size_t>(c.changes));
    if (c.changes == 1) {
        EXPECT_EQ(changes[0].value, QString(c.text).toInt()) << "the handler reads the new value";
    }
}

// Setting 400 at 300 is clamped to 300 and leaves the text as it was, so nothing fires; 301 at 200
// is clamped too but changes the text, so it fires once.
INSTANTIATE_TEST_SUITE_P(Cases, SpinEditSetValue,
                         testing::Values(SetCase{ 1, 300, 200, 250, "250", 1 },
                                         SetCase{ 1, 300, 200, 200, "200", 0 },
                                         SetCase{ 1, 300, 200, 301, "300", 1 },
                                         SetCase{ 1, 300, 300, 400, "300", 0 },
                                         SetCase{ 1, 300, 200, -5, "1", 1 },
                                         SetCase{ 1, 300, 1, 0, "1", 0 }));

TEST_F(SpinEditTest, ValueReadsTheTextWithoutClampingOrMinValueForNoNumber)
{
    // 0 and 999 lie outside 1..300 and are still returned as they stand. 99999999999 does not fit
    // an int, so it counts as no number and gives the MinValue, 1.
    const std::vector<std::pair<QString, int>> cases = { { "", 1 },    { "abc", 1 },
                                                         { "0", 0 },   { "999", 999 },
                                                         { "-7", -7 }, { "99999999999", 1 } };
    for (const auto &[text, value] : cases) {
        Field()->setText(text);
        EXPECT_EQ(spin->Value(), value) << text.toStdString();
    }
    EXPECT_TRUE(changes.empty());
}

// Typed text is refused, so no input method is asked for (whose tables the first key would load).
TEST_F(SpinEditTest, AsksForNoInputMethod)
{
    spin->setFocus();
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(spin, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
}

// The text is read once as it changes; a text without a number still reads as the MinValue of
// the moment.
TEST_F(SpinEditTest, TextWithoutANumberReadsAsTheMinValueSetAfterIt)
{
    Field()->setText("abc");
    spin->setMinValue(5);
    EXPECT_EQ(spin->Value(), 5);
    spin->setMinValue(1);
    EXPECT_EQ(spin->Value(), 1);
}

struct ClickCase
{
    Arrow arrow;
    int start;
    int value;
    int changes;
};

void PrintTo(const ClickCase &c, std::ostream *out)
{
    *out << (c.arrow == Arrow::Up ? "Up" : "Down") << " at " << c.start;
}

class SpinEditClick : public SpinEditTest, public testing::WithParamInterface<ClickCase>
{
};

TEST_P(SpinEditClick, StepsByOneUnlessAtTheLimit)
{
    const ClickCase c = GetParam();
    spin->setValue(c.start);
    changes.clear();
    arrows->Click(c.arrow);
    EXPECT_EQ(spin->Value(), c.value);
    EXPECT_EQ(changes.size(), static_cast<size_t>(c.changes));
}

INSTANTIATE_TEST_SUITE_P(
        Cases, SpinEditClick,
        testing::Values(ClickCase{ Arrow::Up, 200, 201, 1 }, ClickCase{ Arrow::Down, 200, 199, 1 },
                        ClickCase{ Arrow::Up, 300, 300, 0 }, ClickCase{ Arrow::Down, 1, 1, 0 },
                        ClickCase{ Arrow::Up, 299, 300, 1 }, ClickCase{ Arrow::Down, 2, 1, 1 }));

TEST_F(SpinEditTest, StepHappensOnReleaseAndPressTakesTheFocus)
{
    ASSERT_TRUE(other->hasFocus());
    arrows->Press(Arrow::Up);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Field()->hasFocus());
    arrows->Release(Arrow::Up);
    EXPECT_EQ(Values(), std::vector<int>{ 201 });
}

TEST_F(SpinEditTest, DoubleClickStepsTwice)
{
    arrows->Press(Arrow::Up);
    arrows->Release(Arrow::Up);
    // Qt sends the second press of a double click as MouseButtonDblClick in place of
    // MouseButtonPress, so an edit that handled only presses would lose the second step.
    arrows->Send(QEvent::MouseButtonDblClick, arrows->Middle(Arrow::Up));
    arrows->Release(Arrow::Up);
    EXPECT_EQ(Values(), (std::vector<int>{ 201, 202 }));
}

TEST_F(SpinEditTest, OtherMouseButtonsDoNothing)
{
    for (const Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        arrows->Send(QEvent::MouseButtonPress, arrows->Middle(Arrow::Up), button);
        arrows->Send(QEvent::MouseButtonRelease, arrows->Middle(Arrow::Up), button);
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(SpinEditTest, ReleaseOffTheArrowGivesNoStep)
{
    arrows->Press(Arrow::Up);
    // The release at 200 ms comes before the first repeat, due 400 ms after the press, so a repeat
    // cannot be mistaken for a step on release.
    RunTimeline({ { 100, [this] { arrows->Send(QEvent::MouseMove, OffArrow()); } },
                  { 200, [this] { arrows->Send(QEvent::MouseButtonRelease, OffArrow()); } } });
    EXPECT_TRUE(changes.empty());
    // Released over the other arrow of the pair: still not the held one.
    arrows->Press(Arrow::Up);
    arrows->Send(QEvent::MouseMove, arrows->Middle(Arrow::Down));
    arrows->Release(Arrow::Down);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SpinEditTest, HeldArrowRepeatsUpToTheLimitAndThenNothing)
{
    spin->setValue(295);
    changes.clear();
    clock.restart();
    arrows->Press(Arrow::Up);
    // Five repeats, due at 400, 500, 600, 700 and 800 ms, reach 300. The rest of the hold leaves
    // room for late ticks, and neither further ticks nor the release may fire at the limit.
    RunTimeline({ { 1150, [this] { arrows->Release(Arrow::Up); } } });
    ASSERT_EQ(Values(), (std::vector<int>{ 296, 297, 298, 299, 300 }));
    // Never early: the n-th repeat comes 400 + 100 (n - 1) ms after the press or later.
    for (size_t i = 0; i < changes.size(); ++i)
        EXPECT_GE(changes[i].atMs, 400 + 100 * static_cast<qint64>(i)) << "repeat " << i + 1;
}

// Released once three repeats have come, whenever the machine lets them come: the repeats are
// timed each from the one before, so on a loaded machine a release at a fixed time can come
// before the third one.
TEST_F(SpinEditTest, ReleaseAfterRepeatsGivesItsOwnStep)
{
    arrows->Press(Arrow::Up);
    ASSERT_TRUE(QTest::qWaitFor([this] { return changes.size() >= 3; }));
    // Sized before the release, with one place more for the step the release gives: three repeats
    // make the expected values 201, 202, 203 and 204.
    std::vector<int> expected(changes.size() + 1);
    arrows->Release(Arrow::Up);
    std::iota(expected.begin(), expected.end(), 201);
    EXPECT_EQ(Values(), expected);
}

TEST_F(SpinEditTest, RepeatsPauseOffTheArrowAndGoOnWithoutNewDelay)
{
    clock.restart();
    arrows->Press(Arrow::Down);
    // The ticks due from 400 to 700 ms find the mouse off the arrow and do not step. A fresh delay
    // of 400 ms after the return at 750 would put the first step at 1150, past the release. The
    // release at 870 comes before the tick due at 900.
    RunTimeline({ { 50, [this] { arrows->Send(QEvent::MouseMove, OffArrow()); } },
                  { 750, [this] { arrows->Send(QEvent::MouseMove, arrows->Middle(Arrow::Down)); } },
                  { 870, [this] { arrows->Release(Arrow::Down); } } });
    // The tick at 800 ms steps right away after the return, then the release.
    ASSERT_EQ(Values(), (std::vector<int>{ 199, 198 }));
    EXPECT_GE(changes[0].atMs, 800);
}

TEST_F(SpinEditTest, ErrorInARepeatedStepStopsTheRepeats)
{
    // Slots run in the order they were connected, so the fixture records 201 before this one
    // throws.
    QObject::connect(spin, &SpinEdit::OnChange, spin,
                     [] { throw std::runtime_error("out of drawing resources"); });
    clock.restart();
    arrows->Press(Arrow::Up);
    // The first tick, at 400 ms, steps and throws. The ticks that would follow until 900 and the
    // release itself must add nothing, which leaves the single 201.
    RunTimeline({ { 900, [this] { arrows->Release(Arrow::Up); } } });
    EXPECT_EQ(Values(), std::vector<int>{ 201 });
    EXPECT_EQ(test::CaughtErrors(), std::vector<std::string>{ "out of drawing resources" });
}

TEST_F(SpinEditTest, UpAndDownKeysStepIncludingAutoRepeat)
{
    Field()->setFocus();
    SendKey(Qt::Key_Up);
    SendKey(Qt::Key_Up, Qt::NoModifier, {}, true);
    SendKey(Qt::Key_Down);
    for (const int key : { Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right,
                           Qt::Key_Home, Qt::Key_End })
        SendKey(key);
    EXPECT_EQ(Values(), (std::vector<int>{ 201, 202, 201 }));
    spin->setValue(300);
    changes.clear();
    SendKey(Qt::Key_Up);
    spin->setValue(1);
    changes.clear();
    SendKey(Qt::Key_Down);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(beeps, 0);
}

// The spin edit itself holds the focus, as a QSpinBox does, and its field shows it: one tab
// stop, the text selected on entry by Tab, the selection gone on leaving.
TEST_F(SpinEditTest, TabStopsOnceAtTheSpinEditAndItsFieldShowsTheFocus)
{
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), spin);
    EXPECT_TRUE(Field()->hasFocus());
    EXPECT_EQ(Field()->selectedText(), "200");
    QTest::keyClick(spin, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_FALSE(Field()->hasSelectedText());
    QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), spin);
}

TEST_F(SpinEditTest, ClickIntoTheFieldFocusesTheSpinEdit)
{
    QTest::mouseClick(Field(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), spin);
    EXPECT_TRUE(changes.empty());
}

// The menu key opens the field's menu at its caret; a right click on the arrows opens none.
TEST_F(SpinEditTest, MenuKeyOpensTheFieldsMenu)
{
    Field()->setFocus();
    // The spin edit answers with the field's caret in its own coordinates, so the point can be
    // checked against the field's geometry and mapped to the screen from spin.
    const QPoint caret = spin->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    EXPECT_TRUE(Field()->geometry().contains(caret));
    QContextMenuEvent onArrows(QContextMenuEvent::Mouse, arrows->Middle(Arrow::Up),
                               spin->mapToGlobal(arrows->Middle(Arrow::Up)));
    QApplication::sendEvent(arrows->Widget(), &onArrows);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, caret, spin->mapToGlobal(caret));
    QApplication::sendEvent(spin, &key);
    // The menu opens without blocking sendEvent, so it is found as the active popup and the test
    // has to close it.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 3) << "Copy, a separator and Select All";
    menu->close();
}

struct KeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
    // Keys that would type or delete beep once; editing shortcuts such as paste, cut and undo are
    // dropped in silence.
    int beeps;
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class SpinEditKey : public SpinEditTest, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(SpinEditKey, ChangesNothing)
{
    const KeyCase c = GetParam();
    // The clipboard holds a number unlike the text, so a paste that got through would show; the
    // caret at 3, behind the last digit, gives Backspace a digit to remove.
    QGuiApplication::clipboard()->setText("77");
    Field()->setFocus();
    Field()->setCursorPosition(3);
    SendKey(c.key, c.modifiers, QString::fromUtf8(c.text));
    EXPECT_EQ(Text(), "200");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(beeps, c.beeps);
}

// Modifiers tell apart cases with the same key: Delete beeps while Shift+Delete, a cut, does not.
// The control shortcuts carry a control character as text, such as \x16 with Ctrl+V, and that must
// not count as typing.
INSTANTIATE_TEST_SUITE_P(
        Keys, SpinEditKey,
        testing::Values(KeyCase{ "Digit", Qt::Key_5, Qt::NoModifier, "5", 1 },
                        KeyCase{ "Letter", Qt::Key_A, Qt::NoModifier, "a", 1 },
                        KeyCase{ "Space", Qt::Key_Space, Qt::NoModifier, " ", 1 },
                        KeyCase{ "Minus", Qt::Key_Minus, Qt::NoModifier, "-", 1 },
                        KeyCase{ "Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 1 },
                        KeyCase{ "Return", Qt::Key_Return, Qt::NoModifier, "\r", 1 },
                        KeyCase{ "Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 1 },
                        KeyCase{ "Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 1 },
                        KeyCase{ "Paste", Qt::Key_V, Qt::ControlModifier, "\x16", 0 },
                        KeyCase{ "ShiftInsertPaste", Qt::Key_Insert, Qt::ShiftModifier, "", 0 },
                        KeyCase{ "Cut", Qt::Key_X, Qt::ControlModifier, "\x18", 0 },
                        KeyCase{ "ShiftDeleteCut", Qt::Key_Delete, Qt::ShiftModifier, "", 0 },
                        KeyCase{ "DeleteToLineStart", Qt::Key_U, Qt::ControlModifier, "\x15", 0 },
                        KeyCase{ "Undo", Qt::Key_Z, Qt::ControlModifier, "\x1a", 0 }),
        [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

TEST_F(SpinEditTest, TextCanBeSelectedAndCopied)
{
    QGuiApplication::clipboard()->clear();
    Field()->setFocus();
    SendKey(Qt::Key_A, Qt::ControlModifier, "\x01");
    SendKey(Qt::Key_C, Qt::ControlModifier, "\x03");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "200");
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, EditingCommandsOfTheFieldChangeNothing)
{
    QGuiApplication::clipboard()->setText("77");
    QLineEdit *field = Field();
    // These calls reach the QLineEdit directly, past the spin edit's handling of keys, so the
    // field itself has to refuse them. With all selected, insert would otherwise turn 200 into 9.
    field->selectAll();
    field->insert("9");
    field->paste();
    field->cut();
    field->del();
    field->setCursorPosition(3);
    field->backspace();
    field->undo();
    EXPECT_EQ(Text(), "200");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(SpinEditTest, DroppedTextIsRefused)
{
    EXPECT_FALSE(Field()->acceptDrops()) << "the window system offers the drop to no one";
    QMimeData data;
    data.setText("77");
    const QPointF at(5, 5);
    // The events are sent to the field although it accepts no drops, so its own handling of them
    // is tested as well.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Field(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Field(), &drop);
    EXPECT_EQ(Text(), "200");
    EXPECT_TRUE(changes.empty());
}

TEST_F(SpinEditTest, ContextMenuOffersOnlyCopyAndSelectAll)
{
    Field()->setFocus();
    Field()->selectAll();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            Field()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Field(), &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction *action : menu->actions()) {
        // An action's text may carry its shortcut after a tab, as in "&Copy\tCtrl+C"; only the
        // part before the tab is compared.
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    }
    EXPECT_EQ(entries, (QStringList{ "&Copy", "Select All" }));
    QGuiApplication::clipboard()->clear();
    // Copy is the first entry. It is triggered before the menu closes, as the menu may be deleted
    // on closing.
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "200");
}

struct LeaveCase
{
    const char *text;
    int min, max;
    const char *textAfter;
    int changes;
};

void PrintTo(const LeaveCase &c, std::ostream *out)
{
    *out << (*c.text ? c.text : "no text") << " in " << c.min << ".." << c.max;
}

class SpinEditLeave : public SpinEditTest, public testing::WithParamInterface<LeaveCase>
{
};

TEST_P(SpinEditLeave, ClampsAValueOutsideTheRange)
{
    const LeaveCase c = GetParam();
    spin->setMinValue(c.min);
    spin->setMaxValue(c.max);
    Field()->setFocus();
    Field()->setText(c.text);
    // Moving the focus away is what clamps: lowering the maximum to 100 leaves 200 standing until
    // then. A text without a number reads as MinValue, which is in range, so an empty text and "x"
    // stay as they are.
    other->setFocus();
    EXPECT_EQ(Text(), c.textAfter);
    EXPECT_EQ(changes.size(), static_cast<size_t>(c.changes));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinEditLeave,
                         testing::Values(LeaveCase{ "200", 1, 100, "100", 1 },
                                         LeaveCase{ "0", 1, 300, "1", 1 },
                                         LeaveCase{ "", 1, 300, "", 0 },
                                         LeaveCase{ "150", 1, 300, "150", 0 },
                                         LeaveCase{ "x", 1, 300, "x", 0 }));

TEST_F(SpinEditTest, SwitchingToAnotherWindowIsNoLeaving)
{
    // 200 now lies above the maximum, so a clamp on losing the window's activation would show as
    // 100.
    spin->setMaxValue(100);
    Field()->setFocus();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(Text(), "200");
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace trilines
