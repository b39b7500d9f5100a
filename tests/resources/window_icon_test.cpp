#include <QImage>

#include <gtest/gtest.h>

namespace {

// The window's icon is compiled in; desktops that show it small expect a 32 x 32 picture of at
// most 16 colours.
TEST(WindowIconTest, IsA32By32PictureOfAtMost16Colours)
{
    const QImage icon(QStringLiteral(":/icons/trilines-32.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 16);
    EXPECT_TRUE(icon.hasAlphaChannel());
}

} // namespace
