// Numbered pictures load into picture controls, which take their size; a missing or broken
// picture leaves the control as it was.
#include "pagekit/Pictures.h"
#include "controls/ImageControl.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(Pictures, LoadJpegPictureTakesThePicturesSizeOrLeavesTheControlAlone) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    controls::ImageControl image("Test_Image");
    image.resize(10, 10);
    EXPECT_FALSE(pagekit::LoadJpegPicture(&image, 9999));
    EXPECT_EQ(image.size(), QSize(10, 10));
    EXPECT_TRUE(image.Picture().isNull());
    EXPECT_FALSE(pagekit::LoadJpegPicture(&image, 184))
        << "the English language file is no picture";
    EXPECT_TRUE(image.Picture().isNull());
    ASSERT_TRUE(pagekit::LoadJpegPicture(&image, 2013));
    EXPECT_EQ(image.size(), QSize(320, 280));
    EXPECT_FALSE(pagekit::LoadJpegPicture(nullptr, 2013));
}

} // namespace
