#include "tests/support/shown_form.h"

#include <QFontDatabase>
#include <QRawFont>

#include <cstdlib>

namespace trilines::test {
namespace {

// Run with a fontconfig setup of the test's own, which gives the machine a face named MS Sans
// Serif; TRILINES_DRAWN_FACE names the face the window must draw its text in then.
class DescriptionFace : public ShownForm
{
};

TEST_F(DescriptionFace, EveryControlDrawsInTheFaceItCanDraw)
{
    ASSERT_FALSE(QFontDatabase::styles(QStringLiteral("MS Sans Serif")).isEmpty())
            << "the setup gives no MS Sans Serif";
    const QString drawn = QString::fromLocal8Bit(std::getenv("TRILINES_DRAWN_FACE"));
    for (QWidget *control :
         std::initializer_list<QWidget *>{ form.get(), form->Label1, form->StaticText1, form->Memo1,
                                           form->Memo2, form->L1 }) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().family(), drawn);
        // The face the digits are drawn in, whatever Qt's font database says of it.
        EXPECT_EQ(QRawFont::fromFont(control->font(), QFontDatabase::Latin).familyName(), drawn);
    }
    EXPECT_EQ(form->size(), QSize(920, 573));
}

} // namespace
} // namespace trilines::test
