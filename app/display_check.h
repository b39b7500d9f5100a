#pragma once

#include "app/command_line.h"

#include <optional>
#include <string>

struct xcb_connection_t;

namespace trilines {

// Whether the window would go nowhere: neither the X display named (-display, DISPLAY) answers
// nor a Wayland compositor listens (WAYLAND_DISPLAY), and no other platform was chosen
// (-platform, QT_QPA_PLATFORM). Qt itself would end the program with SIGABRT then, after several
// messages that blame its installation. The X display is asked once, and that connection is
// kept while the check lives: were it the server's only client, the server would reset as it
// ends, and Qt could not connect during that.
class DisplayCheck
{
public:
    explicit DisplayCheck(const CommandLine &commandLine);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // A line that says there is no display and how to name one; nothing where there is one.
    const std::optional<std::string> &Missing() const { return missing_; }

private:
    bool XServerAnswers(const char *display);

    xcb_connection_t *connection_ = nullptr;
    std::optional<std::string> missing_;
};

} // namespace trilines
