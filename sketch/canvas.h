#pragma once

namespace trilines {

// The four drawing calls of a GDI device context that the sketch needs. Right and bottom of a
// rectangle are exclusive; coordinates outside the surface are clipped, never refused.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void setPenWidth(int width) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
};

} // namespace trilines
