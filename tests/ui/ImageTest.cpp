/*
 * Checks how a name is resolved to a picture file in a bundle and how a tint is applied when the
 * picture is drawn. Both tests write their own files into a temporary directory and open a bundle
 * on it, so the expected sizes and colours follow from what was written there.
 */
#include <support/TemporaryDirectory.h>

#include <ui/Image.h>

#include <foundation/Bundle.h>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using ui::Image;

std::string pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

const char* const kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"20\">"
                         "<rect width=\"30\" height=\"20\" fill=\"#000\"/></svg>";

TEST(ImageTest, ImagesAreFoundByNameInTheBundle)
{
    testsupport::TemporaryDirectory directory;
    directory.write("vector.svg", kSvg);
    directory.write("raster.png", pngBytes(12, 8));
    // The two files share a base name but differ in size, so the size that comes back tells which
    // one was picked: 30 by 20 for the SVG, 5 by 5 for the PNG.
    directory.write("both.svg", kSvg);
    directory.write("both.png", pngBytes(5, 5));
    directory.write("broken.png", "not a picture");
    const foundation::Bundle bundle(directory.path());

    struct Case {
        const char* name;
        QSize size; // empty: no image
    };
    for (const Case c : {Case{"vector", QSize(30, 20)}, Case{"raster", QSize(12, 8)}, Case{"raster.png", QSize(12, 8)},
             Case{"both", QSize(30, 20)}, Case{"both.png", QSize(5, 5)}, Case{"absent", QSize()},
             Case{"broken", QSize()}, Case{"", QSize()}, Case{"../vector", QSize()}}) {
        SCOPED_TRACE(c.name);
        const auto image = Image::imageNamed(QString::fromUtf8(c.name), bundle);
        if (c.size.isEmpty()) {
            EXPECT_EQ(image, nullptr);
        } else {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->size(), c.size);
        }
    }
}

TEST(ImageTest, ATintPaintsTheShapesInThatColourAndLeavesTheRestClear)
{
    testsupport::TemporaryDirectory directory;
    directory.write("square.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
        "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" fill=\"#000\"/></svg>");
    const auto image = Image::imageNamed(QStringLiteral("square"), foundation::Bundle(directory.path()));
    ASSERT_NE(image, nullptr);
    // 20 by 20 points at a ratio of 2 make 40 by 40 pixels, so the shape's right edge at x 10
    // lands on pixel 20. Pixel 5 is therefore inside the shape and pixel 35 outside. The shape is
    // black in the file, so red can only come from the tint.
    const QImage tinted = image->pixmap(QSize(20, 20), 2.0, QColor(Qt::red)).toImage();
    EXPECT_EQ(tinted.size(), QSize(40, 40));
    EXPECT_EQ(QColor(tinted.pixel(5, 20)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(tinted.pixel(35, 20)), 0);
}

} // namespace
