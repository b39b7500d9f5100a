// Runs GoogleTest inside a QApplication whose notify() keeps errors thrown by event handlers,
// as the program's own application object does, so that tests can look at them.
#include "tests/controls/widget_test_main.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <exception>

namespace trilines::test {

namespace {

class RecordingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            CaughtErrors().push_back(error.what());
        }
        return false;
    }
};

}  // namespace

std::vector<std::string>& CaughtErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

}  // namespace trilines::test

int main(int argc, char** argv)
{
    // Test discovery at build time runs without the tests' environment, and without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    trilines::test::RecordingApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
