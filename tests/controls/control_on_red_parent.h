#pragma once

#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

namespace trilines::test {

// A control on a red parent: a shot of the parent shows exactly what the control paints and where
// it leaves the parent's background.
template <typename Control>
class OnRedParent : public testing::Test
{
protected:
    OnRedParent(QSize parentSize, QRect placed) : control(new Control(&parent))
    {
        parent.resize(parentSize);
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(Qt::red));
        control->setGeometry(placed);
    }

    QImage Shot() { return parent.grab().toImage(); }

    QWidget parent;
    Control *control;
};

} // namespace trilines::test
