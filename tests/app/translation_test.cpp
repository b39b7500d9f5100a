#include "app/application.h"
#include "main_window/tform1.h"
#include "tests/support/offscreen_unless_chosen.h"
#include "tests/support/shown_form.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace trilines {
namespace {

// What the user reads in Qt's own menus and buttons, in the languages this test runs in.
struct QtTexts
{
    QString memoCopy;
    QString spinSelectAll;
    QString okButton;
};

const std::map<QString, QtTexts> Expected = {
    { "de_DE", { "&Kopieren", "Alles auswählen", "OK" } },
    { "zh_CN", { "复制(&C)", "全选", "确定" } },
    { "he_IL", { "הע&תק", "בחר הכל", "אישור" } },
};

QString Language()
{
    return qEnvironmentVariable("TRILINES_TEST_LANGUAGE");
}

// The texts of the actions in the popup menu that `open` brings up, without their shortcuts; the
// menu is closed again.
QStringList PopupTexts(const std::function<void()> &open)
{
    open();
    QStringList texts;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    menu->close();
    return texts;
}

void OpenContextMenu(QWidget *widget)
{
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

class QtTranslationTest : public test::ShownForm
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Expected.count(Language()), 1u) << Language().toStdString();
        expected = Expected.at(Language());
        ASSERT_NO_FATAL_FAILURE(ShownForm::SetUp());
    }

    QtTexts expected;
};

TEST_F(QtTranslationTest, MemoContextMenu)
{
    EXPECT_TRUE(PopupTexts([this] {
                    OpenContextMenu(form->Memo1->viewport());
                }).contains(expected.memoCopy));
}

TEST_F(QtTranslationTest, SpinEditContextMenu)
{
    EXPECT_TRUE(PopupTexts([this] {
                    OpenContextMenu(form->L2->findChild<QLineEdit *>());
                }).contains(expected.spinSelectAll));
}

TEST_F(QtTranslationTest, ErrorBoxButton)
{
    QStringList buttons;
    QTimer boxWatch;
    QObject::connect(&boxWatch, &QTimer::timeout, &boxWatch, [&buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        for (const QAbstractButton *button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::Ok)->click();
    });
    boxWatch.start(10);
    QObject::connect(form->L1, &SpinEdit::OnChange, form.get(),
                     [] { throw std::runtime_error("failed"); });
    for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
        QKeyEvent key(type, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(form->L1, &key);
    }
    EXPECT_EQ(buttons, QStringList{ expected.okButton });
}

// Qt's translation of a right-to-left language would mirror every window; the window's layout
// and its English texts run left to right whatever the language.
TEST_F(QtTranslationTest, WindowStaysLeftToRight)
{
    EXPECT_EQ(form->layoutDirection(), Qt::LeftToRight);
    const QScrollBar *bar = form->Memo1->verticalScrollBar();
    EXPECT_GT(bar->mapTo(form->Memo1, QPoint(0, 0)).x(), form->Memo1->width() / 2)
            << "scroll bar on the right";
}

// The program's own texts are not Qt's: they stay as they are.
TEST_F(QtTranslationTest, OwnTextsStayEnglish)
{
    EXPECT_EQ(form->windowTitle(), "Create a triangle from 3 line segments");
    EXPECT_EQ(form->Memo1->Lines().value(0), "Valid -");
}

} // namespace
} // namespace trilines

int main(int argc, char **argv)
{
    // Only the language under test speaks.
    for (const char *variable : { "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
        qunsetenv(variable);
    qputenv("LANG", trilines::Language().toUtf8() + ".UTF-8");
    trilines::test::UseOffscreenUnlessChosen();
    trilines::Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
