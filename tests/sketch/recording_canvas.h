#pragma once

#include "sketch/canvas.h"

#include <string>
#include <vector>

namespace trilines {

// Keeps every canvas call as a short text ("line to 188 98") so that a whole drawing reads, and
// fails, as one list.
class RecordingCanvas final : public Canvas
{
public:
    void setPenWidth(int width) override { Record("pen width " + std::to_string(width)); }
    void Rectangle(int left, int top, int right, int bottom) override
    {
        Record("rectangle " + std::to_string(left) + " " + std::to_string(top) + " "
               + std::to_string(right) + " " + std::to_string(bottom));
    }
    void MoveTo(int x, int y) override { Record("move to " + Point(x, y)); }
    void LineTo(int x, int y) override { Record("line to " + Point(x, y)); }

    const std::vector<std::string> &Calls() const { return calls_; }

private:
    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    void Record(std::string call) { calls_.push_back(std::move(call)); }

    std::vector<std::string> calls_;
};

} // namespace trilines
