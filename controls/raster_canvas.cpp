#include "controls/raster_canvas.h"

namespace trilines {

RasterCanvas::RasterCanvas(QSize size) : image_(size, QImage::Format_RGB32) { image_.fill(Qt::white); }
void RasterCanvas::SetPenWidth(int width) { penWidth_ = width; }
void RasterCanvas::Rectangle(int, int, int, int) { Changed(); }
void RasterCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }
void RasterCanvas::LineTo(int x, int y) { position_ = QPoint(x, y); Changed(); }
void RasterCanvas::Changed() { if (changeNotice_) changeNotice_(); }

}  // namespace trilines
