/*
 * Tests the application object and its helpers: how the title is derived from the executable's
 * path, the platform choice made through environment variables, the window icon, accessibility,
 * and the error box shown when an event handler throws. main builds one Application that outlives
 * the tests, so they share its title, icon and accessible factory, and also the process
 * environment, which has to be put back after a change. The error box tests drive a real form: a
 * handler throws, the box blocks, and a timer started by the fixture records the box and presses
 * its button so that the test can go on.
 */
#include "app/application.h"
#include "app/application_title.h"
#include "app/xwayland_preference.h"
#include "controls/spin_edit/spin_edit.h"
#include "main_window/tform1.h"
#include "tests/support/offscreen_unless_chosen.h"
#include "tests/support/shown_form.h"
#include "tests/support/spin_arrows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace trilines {
namespace {

TEST(ApplicationTitle, FileNameCutAtTheFirstDotWithTheRestInLowerCase)
{
    // Only dots after the last slash count: my.dir/Tool stays whole, while .hidden is cut at its
    // first character and leaves nothing. U+10400 takes two UTF-16 units, so the case must change
    // by code point: the first letter stays and the second becomes U+10428.
    const std::vector<std::pair<QString, QString>> cases = {
        { "/usr/bin/trilines", "trilines" },
        { "C:/Programs/ABC.EXE", "Abc" },
        { "/opt/TriLines.bin.old", "Trilines" },
        { "/home/me/my.dir/Tool", "Tool" },
        { QString::fromUtf8("/x/ÄÖÜ ÉCOLE"), QString::fromUtf8("Äöü école") },
        { QString::fromUtf8("/x/\U00010400\U00010400"), QString::fromUtf8("\U00010400\U00010428") },
        { "/x/.hidden", "" },
        { "", "" },
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(ApplicationTitle(path), title) << path.toStdString();
}

// Restores an environment variable as it was.
class SavedVariable
{
public:
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set is kept apart. Only the pointer to the name is stored; the name must outlive this
    // object, as a literal does.
    explicit SavedVariable(const char *name)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name))
    {
    }
    ~SavedVariable() { set_ ? qputenv(name_, value_) : qunsetenv(name_); }

private:
    const char *name_;
    bool set_;
    QByteArray value_;
};

// A null value removes the variable, while "" leaves it to qputenv with an empty value; the cases
// below tell the two apart.
void SetOrUnset(const char *name, const char *value)
{
    value ? qputenv(name, value) : qunsetenv(name);
}

TEST(XwaylandPreference, AsksForTheXPlatformOnlyWhereThereIsAnXDisplayAndNoChoiceWhileItLives)
{
    const SavedVariable display("DISPLAY"), platform("QT_QPA_PLATFORM");
    struct Case
    {
        const char *display;
        const char *platform;
        // Null here means that the variable must be unset, not empty.
        const char *platformWhileAlive;
    };
    const Case cases[] = {
        { ":0", nullptr, "xcb;wayland" }, // GNOME or KDE on Wayland with Xwayland, or an X desktop
        { nullptr, nullptr, nullptr }, // Wayland alone: Qt chooses
        { "", nullptr, nullptr },
        { ":0", "wayland", "wayland" }, // the user's choice stands
        { ":0", "offscreen", "offscreen" },
    };
    for (const Case &c : cases) {
        SetOrUnset("DISPLAY", c.display);
        SetOrUnset("QT_QPA_PLATFORM", c.platform);
        const std::string which = std::string(c.display ? c.display : "(none)") + " "
                + (c.platform ? c.platform : "(none)");
        {
            // The inner scope ends the preference's life before the checks that follow it.
            const XwaylandPreference preference;
            EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), c.platformWhileAlive != nullptr)
                    << which;
            if (c.platformWhileAlive) {
                EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.platformWhileAlive) << which;
            }
        }
        // Afterwards the environment is the user's again, for the programs this one starts.
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), c.platform != nullptr) << which;
        if (c.platform) {
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.platform) << which;
        }
    }
}

TEST(ApplicationObject, TakesItsTitleFromTheExecutable)
{
    auto *application = qobject_cast<Application *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // The expected title is this test executable's own name; renaming the executable breaks this
    // test and the check of the box's title.
    EXPECT_EQ(application->Title(), "application_test");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "application_test");
}

TEST(ApplicationObject, GivesEveryWindowTheProgramIcon)
{
    TForm1 form;
    // A window without an icon of its own reports the application's.
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << sizes.size();
}

// Our controls' accessible interfaces come from the factory that the application object installs:
// without it, a spin edit is a bare widget to a screen reader.
TEST(ApplicationObject, ShowsASpinEditToAssistiveTechnologyAsASpinBoxWithItsValue)
{
    SpinEdit spin;
    spin.setMaxValue(300);
    spin.setValue(42);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&spin);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
    QAccessibleValueInterface *value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 42);
}

// What an error box showed.
struct ShownBox
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    int buttons;
};

// While a modal box is open the test body waits inside the call that raised it, so the box has to
// be read and closed from a timer that the box's own event loop serves.
class ErrorBoxTest : public test::ShownForm
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function; this stops here too,
        // before the timer starts.
        ASSERT_NO_FATAL_FAILURE(ShownForm::SetUp());
        QObject::connect(&boxWatch, &QTimer::timeout, &boxWatch, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Several ticks can see the same box, but it is recorded once. The guarded pointer
            // turns null when a box is destroyed, so the next one counts as new even at the same
            // address.
            if (box != openBox) {
                openBox = box;
                openFor.start();
                boxes.push_back({ box->icon(), box->windowTitle(), box->text(),
                                  int(box->buttons().size()) });
            }
            // With readingMs at 0 the box is pressed on the tick that first sees it; with 600 it
            // stays open over many ticks. The box must have an OK button, or button() returns
            // null.
            if (openFor.elapsed() >= readingMs)
                box->button(QMessageBox::Ok)->click();
        });
        boxWatch.start(10);
    }

    // sendEvent delivers at once, so the step and its handlers have run by the time this returns.
    static void PressUpKey(SpinEdit *spin)
    {
        // To the spin edit, which holds the keyboard focus, directly: after an error box the
        // focus comes back only with the window's next activation.
        for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
            QKeyEvent key(type, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(spin, &key);
        }
    }

    QTimer boxWatch;
    std::vector<ShownBox> boxes;
    // How long the user reads a box before pressing its button.
    qint64 readingMs = 0;
    QPointer<QMessageBox> openBox;
    QElapsedTimer openFor;
};

TEST_F(ErrorBoxTest, ErrorDuringHeldRepeatsIsShownStopsThemAndTheProgramGoesOn)
{
    int steps = 0;
    // Slots run in the order they were connected: the form's own handler, bound during its
    // construction, recalculates before this one throws.
    QObject::connect(form->L1, &SpinEdit::OnChange, form.get(), [&steps] {
        ++steps;
        throw std::runtime_error("Out of system resources");
    });
    test::SpinArrows arrows(*form->L1);
    arrows.Press(test::Arrow::Up);
    QTest::qWait(900);
    arrows.Release(test::Arrow::Up);
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].title, "application_test");
    EXPECT_EQ(boxes[0].text, "Out of system resources");
    EXPECT_EQ(boxes[0].buttons, 1);
    // The recalculation before the failing handler stands; the next event is handled as usual.
    EXPECT_EQ(form->Memo1->Lines().at(1), "     L1=201");
    PressUpKey(form->L3);
    EXPECT_EQ(form->Memo1->Lines().at(3), "     L3=151");
    EXPECT_EQ(boxes.size(), 1u);
}

// The repeats stop as the box opens, not when it is closed: a box read for a while, longer than
// several repeats, still leaves one step.
TEST_F(ErrorBoxTest, ErrorBoxReadForAWhileDuringHeldRepeatsLeavesOneStep)
{
    readingMs = 600;
    int steps = 0;
    QObject::connect(form->L1, &SpinEdit::OnChange, form.get(), [&steps] {
        // Only the first step throws, so a repeat that slipped through would raise the step count
        // without opening another box.
        if (++steps == 1)
            throw std::runtime_error("Out of system resources");
    });
    test::SpinArrows arrows(*form->L1);
    arrows.Press(test::Arrow::Up);
    // openBox is null before the first box as well as after it is destroyed, so the recorded list
    // must be checked too.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.empty() && !openBox; }, 10000));
    arrows.Release(test::Arrow::Up);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(form->Memo1->Lines().at(1), "     L1=201");
}

TEST_F(ErrorBoxTest, ErrorFromAKeyIsShownAndTheNextKeyWorks)
{
    QObject::connect(form->L2, &SpinEdit::OnChange, form.get(),
                     [] { throw std::runtime_error("failed"); });
    // Both steps count although their handler fails: L2 goes from 150 to 151 and then 152, with
    // one box for each.
    PressUpKey(form->L2);
    PressUpKey(form->L2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "failed");
    EXPECT_EQ(form->Memo1->Lines().at(2), "     L2=152");
}

TEST_F(ErrorBoxTest, ErrorFromAClickIsShownAndTheNextClickWorks)
{
    QObject::connect(form->L2, &SpinEdit::OnChange, form.get(),
                     [] { throw std::runtime_error("failed"); });
    test::SpinArrows arrows(*form->L2);
    arrows.Click(test::Arrow::Up);
    arrows.Click(test::Arrow::Up);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(form->L2->Value(), 152);
}

TEST_F(ErrorBoxTest, ErrorOfNoKnownKindIsShownToo)
{
    // An int has no what() to show, so the box falls back to a general text.
    QObject::connect(form->L3, &SpinEdit::OnChange, form.get(), [] { throw 42; });
    PressUpKey(form->L3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, "An unknown error occurred.");
}

} // namespace
} // namespace trilines

int main(int argc, char **argv)
{
    // Must come before the application object, because Qt picks its platform plugin while that is
    // constructed.
    trilines::test::UseOffscreenUnlessChosen();
    trilines::Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
