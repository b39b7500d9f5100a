#pragma once

#include "main_window/tform1.h"
#include "tests/support/shown_active.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace trilines::test {

// Shows a window and waits until it is the active one, as the user finds the program's window.
inline void ShowAndActivate(QWidget &window)
{
    ASSERT_TRUE(ShowActive(window));
}

// Form1 shown and active for each test.
class ShownForm : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        ShowAndActivate(*form);
    }

    std::unique_ptr<TForm1> form;
};

} // namespace trilines::test
