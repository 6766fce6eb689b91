// The window's two images as the program compiles them in: the picture of
// the equation system, whose white pixels the window leaves undrawn, and the
// application icon.
#include <QImage>
#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ostream>

#include "app/assets.h"

namespace newton3 {
namespace {

// qRgb sets full alpha and the tests compare whole QRgb values, so a white pixel that is partly
// transparent does not count as White.
constexpr QRgb White = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb Black = qRgb(0x00, 0x00, 0x00);
constexpr QRgb Red = qRgb(0xFF, 0x00, 0x00);

// Inclusive pixel ranges, x to the right and y downwards.
struct Box {
  // The order matters in the tables below: {78, 81, 0, 4} is columns 78 to 81 and rows 0 to 4, not
  // two corner points.
  int left, right, top, bottom;

  // The two-point constructor counts both corners in, so columns 78 to 81 give a width of 4. The
  // constructor from four numbers would take a width and a height.
  QRect Rect() const { return {QPoint(left, top), QPoint(right, bottom)}; }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "x " << box.left << "-" << box.right << ", rows " << box.top << "-" << box.bottom;
}

// Fixes the pixel format, so that pixel values compare alike whatever format the image was stored
// in. The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
QImage Loaded(const QImage& image) {
  EXPECT_FALSE(image.isNull());
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The smallest box around the pixels of one colour inside a region; an empty
// QRect when there are none.
QRect Extent(const QImage& image, const Box& region, QRgb colour) {
  // Starts as a null rectangle, which leaves the other operand unchanged when united, so the first
  // match sets the box. Matches at (62, 0) and (70, 8) give columns 62 to 70 and rows 0 to 8.
  QRect extent;
  for (int y = region.top; y <= region.bottom; ++y)
    for (int x = region.left; x <= region.right; ++x)
      if (image.pixel(x, y) == colour) extent |= QRect(x, y, 1, 1);
  return extent;
}

// GoogleTest makes a new fixture object for each test, so the picture is loaded anew each time and
// a failed load is reported in every test of the suite.
class EquationPictureTest : public testing::Test {
 protected:
  const QImage picture_ = Loaded(app::EquationPicture());
};

// The sets must be equal, so a missing colour fails as well as an additional one, such as a grey
// from smoothed edges.
TEST_F(EquationPictureTest, Is136By163InWhiteBlackAndRed) {
  ASSERT_EQ(picture_.size(), QSize(136, 163));
  QSet<QRgb> colours;
  for (int y = 0; y < picture_.height(); ++y)
    for (int x = 0; x < picture_.width(); ++x) colours.insert(picture_.pixel(x, y));
  EXPECT_EQ(colours, (QSet<QRgb>{White, Black, Red}));
}

// The window takes the bottom-left pixel's colour as the transparent one.
TEST_F(EquationPictureTest, BottomLeftPixelIsWhite) {
  // Row 0 is the top one in a QImage, so at a height of 163 this is the pixel (0, 162).
  EXPECT_EQ(picture_.pixel(0, picture_.height() - 1), White);
}

// Checks both directions: each red pixel lies in one of the letters' boxes, and each box holds
// some red. Without the counts, a picture with no red at all would pass.
TEST_F(EquationPictureTest, RedMarksTheParametersOnly) {
  const struct {
    char parameter;
    Box letter;
  } parameters[] = {
      {'a', {78, 81, 0, 4}},
      {'b', {53, 57, 82, 88}},
      {'c', {102, 105, 149, 154}},
  };
  int redInLetter[std::size(parameters)] = {};
  for (int y = 0; y < picture_.height(); ++y) {
    for (int x = 0; x < picture_.width(); ++x) {
      if (picture_.pixel(x, y) != Red) continue;
      bool inLetter = false;
      for (std::size_t i = 0; i < std::size(parameters); ++i) {
        // The three boxes share no rows, so a pixel is counted for one letter at most and the loop
        // needs no break.
        if (parameters[i].letter.Rect().contains(x, y)) {
          ++redInLetter[i];
          inLetter = true;
        }
      }
      EXPECT_TRUE(inLetter) << "red at (" << x << ", " << y << ")";
    }
  }
  for (std::size_t i = 0; i < std::size(parameters); ++i)
    EXPECT_GT(redInLetter[i], 0) << parameters[i].parameter << " at " << parameters[i].letter;
}

// Shows that the boxes are filled, not that the strokes end there; the extents in the next test
// bound some of them. The fraction bar of f2, for one, is solid from column 52 to 94 here and
// reaches no further there.
TEST_F(EquationPictureTest, StrokesAreSolidBlack) {
  const struct {
    const char* stroke;
    Box box;
  } strokes[] = {
      {"f1 equals sign, upper bar", {14, 19, 10, 11}},
      {"f1 equals sign, lower bar", {14, 19, 13, 14}},
      {"f2 equals sign, upper bar", {14, 19, 74, 75}},
      {"f2 equals sign, lower bar", {14, 19, 77, 78}},
      {"f3 equals sign, upper bar", {14, 19, 138, 139}},
      {"f3 equals sign, lower bar", {14, 19, 141, 142}},
      {"f1 minus sign", {40, 45, 12, 12}},
      {"f2 minus sign", {40, 45, 76, 76}},
      {"f3 minus sign", {40, 45, 140, 140}},
      {"minus sign of the exponent", {72, 76, 2, 2}},
      {"f2 fraction bar", {52, 94, 76, 76}},
      {"f3 fraction bar", {100, 127, 140, 140}},
      {"top bar of the root sign", {61, 93, 84, 84}},
      {"start of the root sign's hook", {54, 54, 97, 97}},
      {"dot between c and x2", {111, 111, 151, 151}},
  };
  for (const auto& [stroke, box] : strokes) {
    // Both ends are included, so a box with equal bounds still gives a pass: {54, 54, 97, 97}
    // checks one pixel, {40, 45, 12, 12} six in one row.
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x)
        EXPECT_EQ(picture_.pixel(x, y), Black) << stroke << " at (" << x << ", " << y << ")";
  }
}

// Each element's black pixels, looked for in a region around it that holds
// nothing else black, span exactly the element's box.
TEST_F(EquationPictureTest, ElementsSpanTheirBoxes) {
  // A region wider than its extent catches strays: a black pixel in column 61 would widen the
  // exponent's 62 to 70. Regions also stop short of neighbours: that of the f2 fraction bar starts
  // at column 46 because the minus sign in the same row ends at 45. The rows of f1, f2, f3 and the
  // two gaps, 0-20, 21-59, 60-104, 105-122 and 123-162, together cover the whole picture.
  const struct {
    const char* element;
    Box region;
    QRect extent;
  } elements[] = {
      {"f1", {0, 135, 0, 20}, Box{0, 76, 0, 20}.Rect()},
      {"gap under f1", {0, 135, 21, 59}, QRect()},
      {"f2", {0, 135, 60, 104}, Box{0, 94, 60, 104}.Rect()},
      {"gap under f2", {0, 135, 105, 122}, QRect()},
      {"f3", {0, 135, 123, 162}, Box{0, 135, 123, 162}.Rect()},
      {"letter f of f1", {0, 4, 0, 20}, Box{0, 4, 7, 15}.Rect()},
      {"exponent x3", {61, 71, 0, 9}, Box{62, 70, 0, 8}.Rect()},
      {"left part of f2", {0, 47, 60, 104}, Box{0, 45, 71, 84}.Rect()},
      {"numerator x1 - x3", {48, 100, 55, 75}, Box{55, 90, 60, 70}.Rect()},
      {"f2 fraction bar", {46, 135, 76, 76}, Box{52, 94, 76, 76}.Rect()},
      {"root sign up to its top bar", {48, 61, 77, 110}, Box{54, 61, 84, 104}.Rect()},
      {"top bar of the root sign", {59, 135, 84, 84}, Box{61, 93, 84, 84}.Rect()},
      {"denominator x1 x3", {62, 100, 85, 110}, Box{63, 93, 90, 100}.Rect()},
      {"f3 up to cos", {0, 90, 123, 162}, Box{0, 89, 135, 148}.Rect()},
      {"left parenthesis", {90, 99, 105, 162}, Box{92, 97, 123, 162}.Rect()},
      {"right parenthesis", {128, 135, 105, 162}, Box{130, 135, 123, 162}.Rect()},
      {"numerator 1", {99, 128, 123, 139}, Box{112, 114, 126, 134}.Rect()},
      {"f3 fraction bar", {98, 129, 140, 140}, Box{100, 127, 140, 140}.Rect()},
      {"dot and x2 under the bar", {99, 128, 141, 162}, Box{111, 126, 149, 159}.Rect()},
  };
  // Only black counts, so the red letters may lie inside a region without moving its extent. A gap
  // expects the null QRect that Extent returns when nothing matches.
  for (const auto& [element, region, extent] : elements)
    EXPECT_EQ(Extent(picture_, region, Black), extent) << element << " in " << region;
}

// The colours of the standard 16-colour palette.
constexpr QRgb Palette16[] = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

// Each pixel must be either fully transparent or fully opaque with a palette colour; nothing in
// between is accepted.
TEST(IconTest, Is32By32InThePaletteWithATransparencyMask) {
  const QImage icon = Loaded(app::ApplicationIcon());
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_TRUE(icon.hasAlphaChannel());
  int transparent = 0;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb pixel = icon.pixel(x, y);
      // The colour under a fully transparent pixel is never seen, so it is left out of the palette
      // check.
      if (qAlpha(pixel) == 0) {
        ++transparent;
        continue;
      }
      EXPECT_EQ(qAlpha(pixel), 255) << "at (" << x << ", " << y << ")";
      // The palette entries have full alpha, so a half-transparent pixel fails here too. The
      // message switches to hex for the colour and back to decimal for the position.
      EXPECT_NE(std::find(std::begin(Palette16), std::end(Palette16), pixel), std::end(Palette16))
          << std::hex << pixel << " at (" << std::dec << x << ", " << y << ")";
    }
  }
  // An icon opaque all over would pass the loop; this count is what fails it.
  EXPECT_GT(transparent, 0);
}

}  // namespace
}  // namespace newton3
