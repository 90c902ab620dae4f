/*
 * Checks the picture table against the bundled resources: each entry loads from its kind's folder,
 * decodes to its listed size and format, splits evenly into frames and has a unique name, and
 * bitmap lookup ignores case. The fixture makes the widget application but, unlike the control
 * tests, never skips.
 */
#include "platform/Resources.h"
#include "resources/pictures/PictureTable.h"
#include "tests/controls/WidgetTestApp.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

using pictures::Kind;

class PictureResource : public ::testing::Test {
  protected:
    void SetUp() override { controls_test::WidgetTestApp(); }
};

TEST_F(PictureResource, EveryPictureIsCarriedWithItsSize) {
    for (const pictures::Picture& p : pictures::AllPictures()) {
        const std::string name(p.name);
        const auto bytes = platform::LoadResource(pictures::Folder(p.kind), p.name);
        ASSERT_TRUE(bytes.has_value()) << name;
        QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                        static_cast<qsizetype>(bytes->size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        // The format is asked for before read() and taken from the bytes, since the buffer has no
        // file name, so an entry whose kind in the table is wrong fails the format check.
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << name << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(p.width, p.height)) << name;
        // A strip 120 wide with 4 frames gives frames 30 wide each; a remainder means the frames
        // are unequal.
        EXPECT_EQ(p.width % p.frames, 0) << name << ": frames of unequal width";
        const char* expected = p.kind == Kind::Jpeg ? "jpeg" : p.kind == Kind::Icon ? "ico" : "png";
        EXPECT_EQ(format.toStdString(), expected) << name;
    }
}

TEST_F(PictureResource, NamesAreUniqueAndNumbersKeepClearOfTheLanguageFiles) {
    const std::set<int> languageIds = {162, 173, 174, 175, 176, 177, 178, 179,
                                       180, 181, 182, 183, 184, 227, 401, 402};
    std::set<std::string> seen;
    for (const pictures::Picture& p : pictures::AllPictures()) {
        std::string key = std::string(pictures::Folder(p.kind)) + "/" + std::string(p.name);
        // Upper-casing folder and name makes entries that differ only in case collide, as they
        // would in the case-blind lookup.
        for (char& ch : key)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(seen.insert(key).second) << key << " twice";
        if (p.kind == Kind::Jpeg) {
            EXPECT_EQ(languageIds.count(std::stoi(std::string(p.name))), 0u) << p.name;
        }
    }
}

TEST_F(PictureResource, BitmapNamesMatchWithoutRegardToCase) {
    // The KX speaker page asks for the green jack in mixed case.
    EXPECT_EQ(platform::LoadResource("BITMAP", "KX_Green_JACK"),
              platform::LoadResource("BITMAP", "KX_GREEN_JACK"));
    EXPECT_TRUE(platform::LoadResource("bitmap", "kx_green_jack").has_value());
}

} // namespace
