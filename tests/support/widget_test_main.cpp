// Runs GoogleTest inside a QApplication that, as the program's own application object does, keeps
// the errors thrown by event handlers, so that tests can look at them, and shows our controls to
// assistive technology.
#include "tests/support/widget_test_main.h"

#include "controls/accessible_controls.h"
#include "controls/event_errors.h"
#include "tests/support/offscreen_unless_chosen.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <exception>

namespace trilines::test {

std::vector<std::string> &CaughtErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

} // namespace trilines::test

int main(int argc, char **argv)
{
    trilines::test::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    trilines::setHandlerErrorSink([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &known) {
            trilines::test::CaughtErrors().push_back(known.what());
        }
    });
    QAccessible::installFactory(trilines::AccessibleControl);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
