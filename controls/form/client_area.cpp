/*
 * Measures the room the direct children need and keeps bottom-aligned strips along the lower edge.
 * Both passes use AlignedToBottom, so a strip is stacked exactly when its height was added to the
 * content.
 */
#include "controls/form/client_area.h"

#include "controls/link_strip.h"

#include <algorithm>

namespace trilines {

namespace {

bool AlignedToBottom(const QWidget *control)
{
    const auto *strip = qobject_cast<const LinkStrip *>(control);
    return strip && strip->Align() == LinkStrip::AlignKind::Bottom;
}

} // namespace

ClientArea::ClientArea(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

QSize ClientArea::ContentSize() const
{
    int right = 0;
    int bottom = 0;
    int alignedHeight = 0;
    for (const QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (AlignedToBottom(control)) {
            alignedHeight += control->height();
        } else {
            // QRect::right() is the last pixel inside: a control at 10 with width 80 gives 89, and
            // its edge is 90. Strips add no width, since they are stretched to fit.
            right = std::max(right, control->geometry().right() + 1);
            bottom = std::max(bottom, control->geometry().bottom() + 1);
        }
    }
    return { right, bottom + alignedHeight };
}

void ClientArea::resizeEvent(QResizeEvent *event)
{
    // Strips stack upwards in child order: in a height of 300, strips of 20 and 30 get tops of 280
    // and 250.
    int bottom = height();
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (AlignedToBottom(control)) {
            bottom -= control->height();
            control->setGeometry(0, bottom, width(), control->height());
        }
    }
    QWidget::resizeEvent(event);
}

} // namespace trilines
