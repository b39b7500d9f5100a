// What a screen reader learns of the main window's controls: names, roles, the spin edits'
// values, and the credit line as a link it can press.
#include "main_window/tform1.h"

#include "build_settings.h"
#include "tests/support/shown_form.h"
#include "tests/support/url_recorder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace trilines {
namespace {

struct Expected
{
    const char *control;
    QAccessible::Role role;
    const char *name;
};

void PrintTo(const Expected &expected, std::ostream *out)
{
    *out << expected.control;
}

class Accessibility : public test::ShownForm
{
protected:
    static QAccessibleInterface *Of(QWidget *widget)
    {
        QAccessibleInterface *found = QAccessible::queryAccessibleInterface(widget);
        EXPECT_NE(found, nullptr) << widget->objectName().toStdString();
        return found;
    }

    QWidget *Control(const char *name) const
    {
        const QString wanted = QString::fromLatin1(name);
        return form->objectName() == wanted ? form.get() : form->findChild<QWidget *>(wanted);
    }
};

class ControlAccessibility : public Accessibility, public testing::WithParamInterface<Expected>
{
};

TEST_P(ControlAccessibility, HasItsNameAndRole)
{
    const Expected expected = GetParam();
    QWidget *control = Control(expected.control);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface *accessible = Of(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), expected.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(expected.name));
}

INSTANTIATE_TEST_SUITE_P(
        Controls, ControlAccessibility,
        testing::Values(Expected{ "Form1", QAccessible::Window,
                                  "Create a triangle from 3 line segments" },
                        Expected{ "Memo2", QAccessible::EditableText, "Explanation" },
                        Expected{ "Memo1", QAccessible::EditableText, "Report" },
                        Expected{ "Image1", QAccessible::Graphic, "Diagram of the construction" },
                        Expected{ "Image2", QAccessible::Graphic, "Sketch of the triangle" },
                        Expected{ "Label1", QAccessible::StaticText, "L1" },
                        Expected{ "Label2", QAccessible::StaticText, "L2" },
                        Expected{ "Label3", QAccessible::StaticText, "L3" },
                        Expected{ "L1", QAccessible::SpinBox, "L1" },
                        Expected{ "L2", QAccessible::SpinBox, "L2" },
                        Expected{ "L3", QAccessible::SpinBox, "L3" }),
        [](const testing::TestParamInfo<Expected> &info) { return info.param.control; });

TEST_F(Accessibility, CreditLineIsALinkNamedByItsText)
{
    QAccessibleInterface *link = Of(form->StaticText1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    const QString caption = QStringLiteral("Made by the Trilines developers: " TRILINES_MAKER_URL);
    EXPECT_EQ(form->StaticText1->text(), caption);
    EXPECT_EQ(link->text(QAccessible::Name), caption);
    EXPECT_FALSE(link->state().focusable) << "no tab stop";
}

TEST_F(Accessibility, PressingTheLinkAsksOnceForThePageAndRecalculatesNothing)
{
    test::UrlRecorder recorder;
    const QString report = form->Memo1->toPlainText();
    QAccessibleActionInterface *actions = Of(form->StaticText1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{ QAccessibleActionInterface::pressAction() });
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(recorder.urls.size(), 1u);
    EXPECT_EQ(recorder.urls[0], QUrl(QString::fromLatin1(TRILINES_MAKER_URL)));
    EXPECT_EQ(form->Memo1->toPlainText(), report);
}

TEST_F(Accessibility, SpinEditsTellTheirValueRangeAndStep)
{
    const struct
    {
        SpinEdit *spin;
        int value, maximum;
    } spins[] = { { form->L1, 200, 300 }, { form->L2, 150, 250 }, { form->L3, 150, 250 } };
    for (const auto &[spin, value, maximum] : spins) {
        QAccessibleInterface *accessible = Of(spin);
        ASSERT_NE(accessible, nullptr);
        QAccessibleValueInterface *number = accessible->valueInterface();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->currentValue(), QVariant(value));
        EXPECT_EQ(number->minimumValue(), QVariant(1));
        EXPECT_EQ(number->maximumValue(), QVariant(maximum));
        EXPECT_EQ(number->minimumStepSize(), QVariant(1));
        EXPECT_EQ(accessible->text(QAccessible::Value), QString::number(value));
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
    }
}

TEST_F(Accessibility, SpinEditValueFollowsTheStepsAndSettingItIsAStep)
{
    form->L2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QAccessibleValueInterface *number = Of(form->L2)->valueInterface();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->currentValue(), QVariant(151));
    EXPECT_EQ(form->Memo1->Lines().at(2), "     L2=151");

    number->setCurrentValue(400);
    EXPECT_EQ(number->currentValue(), QVariant(250)) << "clamped as a step is";
    EXPECT_EQ(form->Memo1->Lines().at(2), "     L2=250");
    form->Memo1->setPlainText("typed");
    number->setCurrentValue(250);
    EXPECT_EQ(form->Memo1->toPlainText(), "typed") << "no change, no recalculation";

    // A screen reader sends a real number, of any size.
    const struct
    {
        double sent;
        int value;
    } numbers[] = { { 1e12, 250 }, { -1e12, 1 }, { 151.6, 152 }, { std::nan(""), 152 } };
    for (const auto &[sent, value] : numbers) {
        number->setCurrentValue(sent);
        EXPECT_EQ(number->currentValue(), QVariant(value)) << sent;
    }
}

// One spin box per spin edit, as a QSpinBox is: no parts of its own, its field's text to read,
// and no way to write that text past the spin edit's rules.
TEST_F(Accessibility, SpinEditIsOneReadOnlySpinBoxWithItsFieldsText)
{
    QAccessibleInterface *spin = Of(form->L2);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->childCount(), 0);
    QAccessibleTextInterface *text = spin->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "150");
    EXPECT_EQ(spin->editableTextInterface(), nullptr);
    QAccessibleInterface *field = Of(form->L2->findChild<QLineEdit *>());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->editableTextInterface(), nullptr);
    EXPECT_EQ(spin->indexOfChild(field), -1);
}

// Its text changes under the user's steps, so it is no fixed text that a screen reader may keep
// and speak in place of the new value; what refuses writes is the missing editable text.
TEST_F(Accessibility, SpinEditTellsThatTheUserChangesItsText)
{
    const QAccessible::State state = Of(form->L2)->state();
    EXPECT_TRUE(state.editable);
    EXPECT_FALSE(state.readOnly);
}

// The focus is on the spin edit itself, the object with the name, value and range, and its
// field does not claim it too. (The focus and value events are checked under a real AT-SPI
// client, in atspi_test.)
TEST_F(Accessibility, TabIntoASpinEditFocusesTheSpinEditItself)
{
    form->Memo1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->L1);
    EXPECT_TRUE(Of(form->L1)->state().focused);
    EXPECT_FALSE(Of(form->L1->findChild<QLineEdit *>())->state().focused);
}

} // namespace
} // namespace trilines
